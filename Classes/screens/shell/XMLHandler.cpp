#include "screens/shell/XMLHandler.h"

#include <tinyxml2.h>

#include <optional>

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

const char* TextOfChild(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

/// Nothing when the document is malformed or incomplete.
std::optional<Update> ReadUpdate(const std::string& xml) {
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
