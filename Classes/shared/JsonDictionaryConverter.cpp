#include "shared/JsonDictionaryConverter.h"

#include <cJSON.h>

#include <memory>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using Tree = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using PrintedText = std::unique_ptr<char, decltype(&cJSON_free)>;

}  // namespace

JsonDictionaryConverter* JsonDictionaryConverter::sharedConverter() {
    return &immortal<JsonDictionaryConverter>();
}

Dictionary* JsonDictionaryConverter::dictionaryFrom(const char* text) const {
    const Tree tree(cJSON_Parse(text), cJSON_Delete);
    return cJSON_IsObject(tree.get()) ? convertJsonToDictionary(tree.get()) : nullptr;
}

std::string JsonDictionaryConverter::strFrom(const Dictionary* dictionary) const {
    if (!dictionary) return {};
    const Tree tree(convertDictionaryToJson(*dictionary), cJSON_Delete);
    const PrintedText text(cJSON_Print(tree.get()), cJSON_free);
    return text ? text.get() : "";
}

Object* JsonDictionaryConverter::getJsonObj(const cJSON* value) {
    if (cJSON_IsObject(value)) return convertJsonToDictionary(value);
    if (cJSON_IsArray(value)) return convertJsonToArray(value);
    if (cJSON_IsString(value)) return String::create(value->valuestring);
    if (cJSON_IsNumber(value)) return JsonNumber::create(value->valuedouble);
    if (cJSON_IsBool(value)) return Bool::create(cJSON_IsTrue(value));
    return JsonNull::create();
}

Dictionary* JsonDictionaryConverter::convertJsonToDictionary(const cJSON* object) {
    Dictionary* dictionary = Dictionary::create();
    for (const cJSON* member = object->child; member; member = member->next) {
        dictionary->set(member->string, getJsonObj(member));
    }
    return dictionary;
}

Array* JsonDictionaryConverter::convertJsonToArray(const cJSON* array) {
    Array* items = Array::create();
    for (const cJSON* item = array->child; item; item = item->next) {
        items->add(getJsonObj(item));
    }
    return items;
}

cJSON* JsonDictionaryConverter::getObjJson(const Object* value) {
    if (auto* dictionary = dynamic_cast<const Dictionary*>(value)) return convertDictionaryToJson(*dictionary);
    if (auto* array = dynamic_cast<const Array*>(value)) return convertArrayToJson(*array);
    if (auto* text = dynamic_cast<const String*>(value)) return cJSON_CreateString(text->getValue().c_str());
    if (auto* number = dynamic_cast<const JsonNumber*>(value)) return cJSON_CreateNumber(number->getDoubleValue());
    if (auto* flag = dynamic_cast<const Bool*>(value)) return cJSON_CreateBool(flag->getValue());
    if (dynamic_cast<const JsonNull*>(value)) return cJSON_CreateNull();
    log("JsonDictionaryConverter encountered an unrecognized type");
    return nullptr;
}

cJSON* JsonDictionaryConverter::convertDictionaryToJson(const Dictionary& dictionary) {
    cJSON* object = cJSON_CreateObject();
    for (const auto& [key, value] : dictionary) {
        if (cJSON* member = getObjJson(value)) cJSON_AddItemToObject(object, key.c_str(), member);
    }
    return object;
}

cJSON* JsonDictionaryConverter::convertArrayToJson(const Array& array) {
    cJSON* items = cJSON_CreateArray();
    for (const auto& value : array) {
        if (cJSON* item = getObjJson(value)) cJSON_AddItemToArray(items, item);
    }
    return items;
}
