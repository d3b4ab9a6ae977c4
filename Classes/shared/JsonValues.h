#pragma once

#include "engine/core/RefPtr.h"

/// A JSON number among the engine's value objects.
class JsonNumber : public engine::Object {
public:
    static JsonNumber* create(double value) { return engine::makeAutoreleased<JsonNumber>(value); }
    explicit JsonNumber(double value) : m_fValue(value) {}

    /// Truncated toward zero; a number beyond the range of an int gives the nearest limit.
    int getIntValue() const;
    double getDoubleValue() const { return m_fValue; }

private:
    double m_fValue;
};

/// JSON's null among the engine's value objects.
class JsonNull : public engine::Object {
public:
    static JsonNull* create() { return engine::makeAutoreleased<JsonNull>(); }
};
