#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

struct cJSON;

namespace engine {

/// One value of a JSON asset file, or an absent one. Copies are cheap and keep the document alive.
///
/// Reading never fails: an absent value gives the fallback, and a value of the wrong type gives it too, after an error
/// that names the file and the key.
class Json {
public:
    /// An absent value.
    Json() = default;

    /// The top value of an asset; absent, after an error, when the file is missing or malformed.
    static Json load(std::string_view file);
    static Json parse(std::string_view text, std::string_view file);

    explicit operator bool() const { return m_value != nullptr; }
    bool isNumber() const;
    bool isString() const;

    /// A member of an object; absent when there is none or it is null.
    Json operator[](const char* key) const;
    /// A member that must be there: its absence is an error.
    Json require(const char* key) const;
    /// An item of an array; absent when there is none.
    Json at(int index) const;
    /// The items of an array or the members of an object, in file order.
    std::vector<Json> items() const;
    /// The name that this value has in its object.
    std::string key() const;

    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    float asFloat(float fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;
    /// Pairs are written as arrays of two numbers.
    Point asPoint(Point fallback = {}) const;
    Size asSize(Size fallback = {}) const;

    /// Logs an error about this value, with the file's name and the key.
    void reportError(std::string_view problem) const;
    /// Whether any error has been reported about the document, so that a loader can give up once at its end.
    bool hasErrors() const;

private:
    struct Document;

    Json(std::shared_ptr<Document> document, const cJSON* value);
    bool holds(bool rightType, std::string_view typeName) const;

    std::shared_ptr<Document> m_document;
    const cJSON* m_value = nullptr;
};

}  // namespace engine
