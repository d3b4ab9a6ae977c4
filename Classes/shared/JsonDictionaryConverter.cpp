#include "shared/JsonDictionaryConverter.h"

#include <cJSON.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

using namespace engine;

namespace {

using Tree = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using PrintedText = std::unique_ptr<char, decltype(&cJSON_free)>;

/// What the reader skips between tokens.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

/// Reads JSON text straight into the engine's values, with no tree of its own in between, and counts the memory that
/// they take; a first pass only counts, so that a text whose values would take too much is refused before any is made.
/// It also counts the items of each object and array, so that the second makes each with room for exactly its items:
/// what is counted is then what is held, each allocation with a fixed cost for the allocator's own.
/// It reads as the parser of the trees that are written does: blanks are any bytes up to the space, a string may hold
/// raw control bytes and bytes that are no UTF-8, a number is what `strtod` reads of its characters, and nothing after
/// the leading value is read.
class ValueReader {
public:
    enum class Pass { Counting, Making };

    ValueReader(std::string_view text, Pass pass, std::vector<std::uint32_t> itemCounts = {})
        : m_text(text), m_pass(pass), m_itemCounts(std::move(itemCounts)) {}

    /// Whether the leading value is well formed, nested no deeper than the parser goes, and within the cost; when
    /// making, it is in `value`.
    bool Read(RefPtr<Object>& value);
    bool IsTooCostly() const { return m_bytes > JsonDictionaryConverter::kMostValueBytes; }
    /// Where the reading stopped, in bytes from the start.
    std::size_t GetPlace() const { return m_at; }
    /// Of the pass that counts, for the pass that makes.
    std::vector<std::uint32_t> TakeItemCounts() { return std::move(m_itemCounts); }

private:
    /// As deep as the printer's parser goes.
    static constexpr int kMostDepth = 1000;
    /// What each allocation costs beyond the bytes that it holds: the allocator's own header and rounding, and under
    /// the sanitizers the guards about it.
    static constexpr std::size_t kAllocationBytes = 32;
    /// The count of an object's or an array's items, held from the first pass to the end of the second, in a block
    /// that may have room for as many again.
    static constexpr std::size_t kCountBytes = 2 * sizeof(std::uint32_t);

    bool ReadValue(int depth, RefPtr<Object>& value);
    bool ReadObject(int depth, RefPtr<Object>& value);
    bool ReadArray(int depth, RefPtr<Object>& value);
    /// Reads the items of an object or an array up to `close`, each with `readItem`, into a T that it makes.
    template <class T, class ReadItem>
    bool ReadItems(char close, RefPtr<Object>& value, ReadItem readItem);
    /// Into m_string, which each string reuses, so that counting makes none.
    bool ReadString();
    bool ReadEscape(std::string& text);
    std::optional<unsigned> ReadHexQuad();
    bool ReadNumber(RefPtr<Object>& value);
    bool Takes(std::string_view word);
    void SkipBlanks();
    /// Skips blanks, then says whether the next byte is `c` and takes it if it is.
    bool TakesAfterBlanks(char c);
    char Next() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    /// Counts what is about to be made; false once the values would take too much.
    bool Affords(std::size_t bytes);
    /// A text takes memory beyond its string only when it is too long to be held in place.
    bool AffordsText();
    /// Counts a value, and makes it in the pass that makes them.
    template <class T, class... Arguments>
    bool Make(RefPtr<Object>& value, Arguments&&... arguments) {
        if (!Affords(sizeof(T) + kAllocationBytes)) return false;
        if (m_pass == Pass::Making) value = make<T>(std::forward<Arguments>(arguments)...);
        return true;
    }

    std::string_view m_text;
    Pass m_pass;
    std::size_t m_at = 0;
    std::size_t m_bytes = 0;
    /// The string last read.
    std::string m_string;
    /// The items of each object and array, in the order in which they open; the second pass is given the first's.
    std::vector<std::uint32_t> m_itemCounts;
    std::size_t m_containers = 0;
};

bool ValueReader::Read(RefPtr<Object>& value) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (m_text.starts_with(kByteOrderMark)) m_at = kByteOrderMark.size();
    return ReadValue(0, value);
}

bool ValueReader::ReadValue(int depth, RefPtr<Object>& value) {
    SkipBlanks();
    const char c = Next();
    if (c == '{' || c == '[') {
        if (depth == kMostDepth) return false;
        return c == '{' ? ReadObject(depth + 1, value) : ReadArray(depth + 1, value);
    }
    if (c == '"') return ReadString() && AffordsText() && Make<String>(value, m_string);
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(value);
    if (Takes("null")) return Make<JsonNull>(value);
    if (Takes("true")) return Make<Bool>(value, true);
    if (Takes("false")) return Make<Bool>(value, false);
    return false;
}

template <class T, class ReadItem>
bool ValueReader::ReadItems(char close, RefPtr<Object>& value, ReadItem readItem) {
    ++m_at;
    if (!Make<T>(value) || !Affords(kCountBytes)) return false;
    const std::size_t container = m_containers++;
    if (m_pass == Pass::Counting) m_itemCounts.push_back(0);
    if (TakesAfterBlanks(close)) return true;
    // The blocks that hold the items: a dictionary's entries and its tree, or an array's.
    if (!Affords((std::is_same_v<T, Dictionary> ? 2 : 1) * kAllocationBytes)) return false;
    // Null while counting, when nothing is made.
    auto* items = static_cast<T*>(value.get());
    if (items) items->reserve(m_itemCounts[container]);
    std::uint32_t count = 0;
    do {
        if (!readItem(items)) return false;
        ++count;
    } while (TakesAfterBlanks(','));
    if (m_pass == Pass::Counting) m_itemCounts[container] = count;
    return TakesAfterBlanks(close);
}

bool ValueReader::ReadObject(int depth, RefPtr<Object>& value) {
    return ReadItems<Dictionary>('}', value, [&](Dictionary* dictionary) {
        SkipBlanks();
        if (Next() != '"' || !ReadString() || !AffordsText() || !Affords(Dictionary::kMemberBytes)) return false;
        std::string key = dictionary ? m_string : std::string();
        RefPtr<Object> member;
        if (!TakesAfterBlanks(':') || !ReadValue(depth, member)) return false;
        if (dictionary) dictionary->set(std::move(key), member);
        return true;
    });
}

bool ValueReader::ReadArray(int depth, RefPtr<Object>& value) {
    return ReadItems<Array>(']', value, [&](Array* items) {
        RefPtr<Object> item;
        if (!Affords(sizeof(RefPtr<Object>)) || !ReadValue(depth, item)) return false;
        if (items) items->add(item);
        return true;
    });
}

bool ValueReader::ReadString() {
    ++m_at;
    std::string& text = m_string;
    text.clear();
    while (m_at < m_text.size()) {
        const std::size_t plain = m_text.find_first_of("\"\\", m_at);
        text.append(m_text.substr(m_at, plain - m_at));
        m_at = plain == std::string_view::npos ? m_text.size() : plain + 1;
        if (plain == std::string_view::npos) break;
        if (m_text[plain] == '"') return true;
        if (!ReadEscape(text)) return false;
    }
    return false;
}

bool ValueReader::ReadEscape(std::string& text) {
    const char letter = Next();
    ++m_at;
    constexpr std::string_view kLetters = "bfnrt\"\\/";
    constexpr std::string_view kMeanings = "\b\f\n\r\t\"\\/";
    if (const std::size_t known = kLetters.find(letter); known != std::string_view::npos) {
        text += kMeanings[known];
        return true;
    }
    if (letter != 'u') return false;
    // A character beyond the first plane comes as a pair of halves, the high one first. A half without its other
    // stands for no character: it reads as the replacement character, as a browser reads it, so that one such name
    // spoils no more than itself.
    constexpr unsigned kHighHalf = 0xD800;
    constexpr unsigned kLowHalf = 0xDC00;
    constexpr unsigned kHalfEnd = 0xE000;
    constexpr unsigned kReplacement = 0xFFFD;
    std::optional<unsigned> code = ReadHexQuad();
    if (!code) return false;
    if (*code >= kLowHalf && *code < kHalfEnd) {
        code = kReplacement;
    } else if (*code >= kHighHalf && *code < kLowHalf) {
        const std::size_t afterHigh = m_at;
        const std::optional<unsigned> low = Takes("\\u") ? ReadHexQuad() : std::nullopt;
        if (low && *low >= kLowHalf && *low < kHalfEnd) {
            constexpr unsigned kSecondPlane = 0x10000;
            constexpr int kHalfBits = 10;
            code = kSecondPlane + ((*code - kHighHalf) << kHalfBits) + (*low - kLowHalf);
        } else {
            // What follows is read for itself.
            m_at = afterHigh;
            code = kReplacement;
        }
    }
    appendUtf8(text, *code);
    return true;
}

std::optional<unsigned> ValueReader::ReadHexQuad() {
    constexpr int kDigits = 4;
    constexpr int kBase = 16;
    unsigned code = 0;
    const auto [end, problem] =
        std::from_chars(m_text.data() + m_at, m_text.data() + std::min(m_at + kDigits, m_text.size()), code, kBase);
    if (problem != std::errc() || end != m_text.data() + m_at + kDigits) return std::nullopt;
    m_at += kDigits;
    return code;
}

bool ValueReader::ReadNumber(RefPtr<Object>& value) {
    // strtod reads its own longest number of these characters, which may stop short of them.
    const std::size_t end = std::min(m_text.find_first_not_of("0123456789+-eE.", m_at), m_text.size());
    const std::string characters(m_text.substr(m_at, end - m_at));
    char* read = nullptr;
    const double number = std::strtod(characters.c_str(), &read);
    if (read == characters.c_str()) return false;
    m_at += read - characters.c_str();
    return Make<JsonNumber>(value, number);
}

bool ValueReader::Takes(std::string_view word) {
    if (!m_text.substr(m_at).starts_with(word)) return false;
    m_at += word.size();
    return true;
}

void ValueReader::SkipBlanks() {
    while (m_at < m_text.size() && IsBlank(m_text[m_at]))
        ++m_at;
}

bool ValueReader::TakesAfterBlanks(char c) {
    SkipBlanks();
    if (Next() != c) return false;
    ++m_at;
    return true;
}

bool ValueReader::Affords(std::size_t bytes) {
    m_bytes += bytes;
    return !IsTooCostly();
}

bool ValueReader::AffordsText() {
    static const std::size_t inPlace = std::string().capacity();
    return m_string.size() <= inPlace || Affords(m_string.size() + 1 + kAllocationBytes);
}

void Refuse(std::string_view text, std::string_view reason) {
    logWarning("JSON text of {} bytes is refused: {}", text.size(), reason);
}

}  // namespace

JsonDictionaryConverter* JsonDictionaryConverter::sharedConverter() {
    return &immortal<JsonDictionaryConverter>();
}

Dictionary* JsonDictionaryConverter::dictionaryFrom(const char* text) const {
    const std::string_view bytes = text;
    RefPtr<Object> value;
    ValueReader counting(bytes, ValueReader::Pass::Counting);
    if (!counting.Read(value)) {
        if (counting.IsTooCostly()) {
            Refuse(bytes, fmt::format("its values would take more than {} MB", kMostValueBytes >> 20));
        } else {
            Refuse(bytes, fmt::format("it is malformed at byte {}", counting.GetPlace()));
        }
        return nullptr;
    }
    ValueReader(bytes, ValueReader::Pass::Making, counting.TakeItemCounts()).Read(value);
    auto* dictionary = dynamic_cast<Dictionary*>(value.get());
    if (!dictionary) {
        Refuse(bytes, "it holds no object");
        return nullptr;
    }
    autorelease(value);
    return dictionary;
}

std::string JsonDictionaryConverter::strFrom(const Dictionary* dictionary) const {
    if (!dictionary) return {};
    const Tree tree(convertDictionaryToJson(*dictionary), cJSON_Delete);
    const PrintedText text(cJSON_Print(tree.get()), cJSON_free);
    return text ? text.get() : "";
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
