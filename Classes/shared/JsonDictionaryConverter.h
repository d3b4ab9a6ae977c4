#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Values.h"
#include "shared/JsonValues.h"

struct cJSON;

/// Turns JSON text into the engine's value objects and back. Objects become `engine::Dictionary`, arrays
/// `engine::Array`, strings `engine::String`, booleans `engine::Bool`, and the rest `JsonNumber` and `JsonNull`.
class JsonDictionaryConverter {
public:
    /// The most memory that the values read from one text may take, as the reader counts it; a text whose values
    /// would take more is refused before any is made. A friends list of 5,000 with their scores takes about 4 MB and
    /// an object of 160,000 numbers 20 MB, while the smallest values that fit in the HTTP client's cap of 4 MB would
    /// take more than 150 MB.
    static constexpr std::size_t kMostValueBytes = std::size_t{24} << 20;

    static JsonDictionaryConverter* sharedConverter();

    /// An autoreleased dictionary; null, with a warning that says why, unless the text begins with a JSON object whose
    /// values take at most kMostValueBytes.
    engine::Dictionary* dictionaryFrom(const char* text) const;
    /// Formatted JSON text; empty for a null dictionary. A value of any other type is logged and left out.
    std::string strFrom(const engine::Dictionary* dictionary) const;

private:
    // The caller owns the trees that these return.
    static cJSON* getObjJson(const engine::Object* value);
    static cJSON* convertDictionaryToJson(const engine::Dictionary& dictionary);
    static cJSON* convertArrayToJson(const engine::Array& array);
};
