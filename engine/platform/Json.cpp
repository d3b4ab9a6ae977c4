/*
 * Reads JSON assets with cJSON and hands out light views of the parsed tree. Each view shares
 * ownership of the document and points at one node in it. The typed readers first check the type
 * through holds(), which reports a mismatch and lets them fall back. Errors mark the shared
 * document, so one check at the end covers every view taken from it.
 */
#include "engine/platform/Json.h"

#include <cJSON.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/platform/FileSystem.h"

namespace engine {

struct Json::Document {
    std::string file;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root{nullptr, cJSON_Delete};
    bool hasErrors = false;
};

Json::Json(std::shared_ptr<Document> document, const cJSON* value)
    : m_document(std::move(document)), m_value(cJSON_IsNull(value) ? nullptr : value) {}

Json Json::load(std::string_view file) {
    const auto text = FileSystem::instance().read(file);
    return text ? parse(*text, file) : Json();
}

Json Json::parse(std::string_view text, std::string_view file) {
    const auto document = std::make_shared<Document>();
    const char* end = text.data();
    document->file = file;
    document->root.reset(cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, false));
    const bool hasTrailingText = text.find_first_not_of(" \t\r\n", end - text.data()) != std::string_view::npos;
    if (!document->root || hasTrailingText) {
        logError("{}:{}: malformed JSON", escapeForLog(file), 1 + std::count(text.data(), end, '\n'));
        return {};
    }
    return {document, document->root.get()};
}

bool Json::isNumber() const {
    return cJSON_IsNumber(m_value);
}

bool Json::isString() const {
    return cJSON_IsString(m_value);
}

Json Json::operator[](const char* key) const {
    const bool isObject = holds(cJSON_IsObject(m_value), "an object");
    return {m_document, isObject ? cJSON_GetObjectItemCaseSensitive(m_value, key) : nullptr};
}

Json Json::require(const char* key) const {
    Json member = (*this)[key];
    // A value of another type has been reported by operator[] already, and an absent one stays
    // silent, so one mistake gives one error.
    if (!member && cJSON_IsObject(m_value)) reportError(fmt::format("\"{}\" is missing", key));
    return member;
}

Json Json::at(int index) const {
    // cJSON walks the list to the index, so items() is the better way through a long array.
    return {m_document, holds(cJSON_IsArray(m_value), "an array") ? cJSON_GetArrayItem(m_value, index) : nullptr};
}

std::vector<Json> Json::items() const {
    std::vector<Json> items;
    if (!holds(cJSON_IsArray(m_value) || cJSON_IsObject(m_value), "an array or an object")) return items;
    for (const cJSON* item = m_value->child; item; item = item->next) {
        // A null item is kept as an absent value, so positions match the file, but it has lost its
        // key.
        items.push_back({m_document, item});
    }
    return items;
}

std::string Json::key() const {
    return m_value && m_value->string ? m_value->string : "";
}

bool Json::asBool(bool fallback) const {
    return holds(cJSON_IsBool(m_value), "true or false") ? cJSON_IsTrue(m_value) : fallback;
}

int Json::asInt(int fallback) const {
    // cJSON has cut the number to an int while parsing: 2.7 reads as 2, and a number beyond the
    // range of int as the nearest limit.
    return holds(isNumber(), "a number") ? m_value->valueint : fallback;
}

float Json::asFloat(float fallback) const {
    return holds(isNumber(), "a number") ? static_cast<float>(m_value->valuedouble) : fallback;
}

std::string Json::asString(std::string_view fallback) const {
    return std::string(holds(isString(), "a string") ? m_value->valuestring : fallback);
}

Point Json::asPoint(Point fallback) const {
    // The whole shape is checked before anything is read, so [3, "x"] gives one error and the
    // whole fallback, not a mix of 3 and a default.
    const bool isPair =
        cJSON_IsArray(m_value) && cJSON_GetArraySize(m_value) == 2 && at(0).isNumber() && at(1).isNumber();
    return holds(isPair, "a pair of numbers") ? Point(at(0).asFloat(), at(1).asFloat()) : fallback;
}

Size Json::asSize(Size fallback) const {
    const Point pair = asPoint({fallback.width, fallback.height});
    return {pair.x, pair.y};
}

void Json::reportError(std::string_view problem) const {
    // Without a document, the failure to load it has been reported.
    if (!m_document) return;
    m_document->hasErrors = true;
    // The member's name is the file's, and so may be whatever the file holds.
    const std::string name = key();
    logError("{}: {}{}", escapeForLog(m_document->file),
             name.empty() ? "" : fmt::format("\"{}\": ", escapeForLog(name)), problem);
}

bool Json::hasErrors() const {
    // A view without a document counts as failed, which covers a file that did not load. A file
    // that holds only null has a document and no error.
    return !m_document || m_document->hasErrors;
}

bool Json::holds(bool rightType, std::string_view typeName) const {
    // Absence is no error, so a chain of lookups through a missing member quietly ends in the
    // fallback.
    if (m_value && !rightType) reportError(fmt::format("expected {}", typeName));
    return rightType;
}

}  // namespace engine
