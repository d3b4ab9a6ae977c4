#pragma once

/// Converts the cells of the legacy tables. A null text stands for a missing cell.
class SharedMethods {
public:
    SharedMethods() = delete;

    /// The number that the text starts with, held to the range of an int; 0 when there is none.
    static int SToI(const char* text);
    /// Only the exact text "true" is true.
    static bool SToBool(const char* text);
};
