#pragma once

class Boost;

/// Hears a boost's count whenever it is set or loaded. Showing the count and saving the boost are the observer's job.
class ICountChanged {
public:
    virtual ~ICountChanged() = default;

    virtual void OnCountChanged(Boost* boost, int count) = 0;
};
