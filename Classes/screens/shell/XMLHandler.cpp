#include "screens/shell/XMLHandler.h"

#include <tinyxml2.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/core/Utf8.h"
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

/// The text with each encoding of half of a surrogate pair, which UTF-8 never holds and no character has, replaced
/// from its first byte on for `length` bytes by one replacement character.
std::string ReplacingHalvesOfPairs(std::string text, std::size_t length) {
    constexpr char kLead = '\xED';
    constexpr unsigned char kFirstOfHalves = 0xA0;
    for (std::size_t at = text.find(kLead); at != std::string::npos; at = text.find(kLead, at + 1)) {
        const bool isHalf = at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) >= kFirstOfHalves &&
                            isUtf8Continuation(text[at + 1]) && isUtf8Continuation(text[at + 2]);
        if (isHalf) text.replace(at, length, kUtf8Of<kReplacementCharacter>);
    }
    return text;
}

/// The reader writes a character reference to half of a surrogate pair as the three bytes that would encode it, which
/// would show as three replacement characters: it is one, as such a half is in a JSON reply. The document's own bytes
/// of such a half were replaced before it was read, one at a time as any other bytes that are no UTF-8 are shown, so
/// those that are left come from references.
std::string TextOf(std::string read) {
    constexpr std::size_t kBytesOfAHalf = 3;
    return ReplacingHalvesOfPairs(std::move(read), kBytesOfAHalf);
}

const char* TextOfChild(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

/// Nothing when the document is malformed or incomplete.
std::optional<Update> ReadUpdate(const std::string& body) {
    const std::string xml = ReplacingHalvesOfPairs(body, 1);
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
    return Update{TextOf(version), TextOf(link), TextOf(std::move(message))};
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
