#include "screens/shell/XMLHandler.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"
#include "screens/shell/XMLScene.h"
#include "services/HostSettings.h"
#include "shared/SharedConstants.h"

using namespace engine;

namespace {

struct Update {
    std::string version;
    std::string link;
    std::string message;
};

/// The last character there is; a number past it names none.
constexpr std::uint32_t kLastCharacter = 0x10FFFF;
constexpr std::uint32_t kFirstHalfOfPair = 0xD800, kLastHalfOfPair = 0xDFFF;

/// What stands for a reference to no character: the replacement character, which a JSON reply shows for such a one.
constexpr std::string_view kReferenceToReplacement = "&#xFFFD;";

bool IsCharacter(std::uint32_t code) {
    return code != 0 && (code < kFirstHalfOfPair || code > kLastHalfOfPair) && code <= kLastCharacter;
}

int DigitOf(char digit, int base) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (base == 16 && digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (base == 16 && digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

/// The length of the character reference that begins the text ("&#233;" or "&#xE9;") where it names no character, and
/// 0 where none begins it or it names one. Its number is counted no higher than just past the last character, however
/// many digits it has.
std::size_t LengthOfReferenceToNoCharacter(std::string_view text) {
    if (!text.starts_with("&#")) return 0;
    const bool isHex = text.size() > 2 && text[2] == 'x';
    const int base = isHex ? 16 : 10;
    std::size_t at = isHex ? 3 : 2;
    const std::size_t firstDigit = at;
    std::uint32_t code = 0;
    for (int digit = 0; at < text.size() && (digit = DigitOf(text[at], base)) >= 0; ++at) {
        code = std::min<std::uint32_t>(code * base + digit, kLastCharacter + 1);
    }
    if (at == firstDigit || at == text.size() || text[at] != ';') return 0;
    return IsCharacter(code) ? 0 : at + 1;
}

/// The document with each character reference to no character (to nothing, to half of a surrogate pair, or past
/// U+10FFFF) made a reference to the replacement character. The reader would write such a one as the bytes that would
/// encode it, which show as three or four replacement characters, or as nothing, or as the end of the text; it is one,
/// as in a JSON reply. What the document holds as it is, in its sections of character data and its comments, stays.
std::string WithReferencesToNoCharacterReplaced(std::string_view document) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kKeptAsTheyAre{
        {{"<![CDATA[", "]]>"}, {"<!--", "-->"}}};
    std::string replaced;
    replaced.reserve(document.size());
    while (!document.empty()) {
        const std::size_t next = document.find_first_of("&<");
        replaced += document.substr(0, next);
        if (next == std::string_view::npos) break;
        document.remove_prefix(next);

        std::size_t taken = 1;
        if (const std::size_t length = LengthOfReferenceToNoCharacter(document)) {
            replaced += kReferenceToReplacement;
            document.remove_prefix(length);
            continue;
        }
        for (const auto& [open, close] : kKeptAsTheyAre) {
            if (!document.starts_with(open)) continue;
            const std::size_t end = document.find(close, open.size());
            taken = end == std::string_view::npos ? document.size() : end + close.size();
        }
        replaced += document.substr(0, taken);
        document.remove_prefix(taken);
    }
    return replaced;
}

const char* TextOfChild(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

/// Nothing when the document is malformed or incomplete.
std::optional<Update> ReadUpdate(std::string_view body) {
    const std::string xml = WithReferencesToNoCharacterReplaced(body);
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return std::nullopt;

    const char* version = TextOfChild(*root, "ver");
    const char* link = TextOfChild(*root, "link");
    const tinyxml2::XMLElement* lines = root->FirstChildElement("txt");
    if (!version || !link || !lines) return std::nullopt;

    std::string message;
    for (const auto* line = lines->FirstChildElement(); line; line = line->NextSiblingElement()) {
        if (line->GetText()) message += line->GetText();
        message += '\n';
    }
    return Update{version, link, message};
}

}  // namespace

XMLHandler* XMLHandler::getInstance() {
    return &immortal<XMLHandler>();
}

void XMLHandler::CheckVersion() {
    const std::string url = HostSettings::WebUrl("/tovarin.xml");
    if (url.empty()) return;
    HttpClient::instance().send({.url = url}, [this](const HttpResponse& response) { callback(response); });
}

void XMLHandler::callback(const HttpResponse& response) {
    if (!response.succeeded()) return;
    const std::optional<Update> update = ReadUpdate(response.body);
    // Versions are ordered as texts, so "10" comes before "2".
    if (!update || update->version <= SharedConstants::getInstance()->GetVersion()) return;

    Scene* scene = XMLScene::createScene();
    scene->getScreen<XMLScene>()->initSceneData(update->link, update->message);
    Director::instance().pushScene(scene);
}
