#pragma once

#include <string>

#include "engine/core/Values.h"
#include "shared/JsonValues.h"

struct cJSON;

/// Turns JSON text into the engine's value objects and back. Objects become `engine::Dictionary`, arrays
/// `engine::Array`, strings `engine::String`, booleans `engine::Bool`, and the rest `JsonNumber` and `JsonNull`.
class JsonDictionaryConverter {
public:
    static JsonDictionaryConverter* sharedConverter();

    /// An autoreleased dictionary; null unless the text begins with a JSON object.
    engine::Dictionary* dictionaryFrom(const char* text) const;
    /// Formatted JSON text; empty for a null dictionary. A value of any other type is logged and left out.
    std::string strFrom(const engine::Dictionary* dictionary) const;

private:
    static engine::Object* getJsonObj(const cJSON* value);
    static engine::Dictionary* convertJsonToDictionary(const cJSON* object);
    static engine::Array* convertJsonToArray(const cJSON* array);

    // The caller owns the trees that these return.
    static cJSON* getObjJson(const engine::Object* value);
    static cJSON* convertDictionaryToJson(const engine::Dictionary& dictionary);
    static cJSON* convertArrayToJson(const engine::Array& array);
};
