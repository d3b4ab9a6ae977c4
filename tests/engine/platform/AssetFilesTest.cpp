/*
 * Checks how files are found and read under a root folder, and how JSON is queried. Tests write
 * their files into a temporary folder that the shared FileSystem takes as its root, then compare
 * what comes back with what they wrote. The log inherited from the base fixture shows which
 * lookups fail quietly and which report an error.
 */
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class AssetFilesTest : public EngineTest {
protected:
    AssetFilesTest() { m_files.setRoot(m_folder.path()); }

    FileSystem& m_files = FileSystem::instance();
    TempFolder m_folder;
};

TEST_F(AssetFilesTest, TheSearchOrderComesBeforeTheRoot) {
    m_folder.write("high/a", "high");
    m_folder.write("low/a", "low");
    // The length is passed because a plain literal would end at the zero byte and leave just "l";
    // read() must return all three bytes.
    m_folder.write("low/b", std::string("l\0w", 3));
    m_folder.write("b", "root");
    m_folder.write("c", "");
    m_files.setResolutionSearchOrder({"high", "low"});

    EXPECT_EQ(m_files.read("a"), "high");
    EXPECT_EQ(m_files.read("b"), std::string("l\0w", 3));
    EXPECT_EQ(m_files.read("c"), "");
    // A folder of this name does lie under the root, but exists() answers for files.
    EXPECT_FALSE(m_files.exists("high"));
}

TEST_F(AssetFilesTest, AMissingFileIsAnErrorUnlessItIsOnlyProbed) {
    EXPECT_FALSE(m_files.exists("probed.png"));
    EXPECT_FALSE(m_files.read("wanted.png"));
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("wanted.png")));
}

TEST_F(AssetFilesTest, JsonValuesOutliveTheirDocumentAndAbsentOnesGiveTheFallback) {
    m_folder.write("a.json", R"({"node": {"size": [3, 4.5], "name": "ok", "shown": false, "tag": null}})");
    // The document is a temporary that dies with this statement, so the node must keep what it
    // refers to alive.
    const Json node = Json::load("a.json")["node"];

    EXPECT_EQ(node["size"].asSize(), Size(3, 4.5));
    // Items keep the order of the text: sorted by key, index 1 would be "shown".
    EXPECT_EQ(node.items().at(1).key(), "name");
    EXPECT_FALSE(node["shown"].asBool(true));
    // A null counts as absent, so it gives the fallback without an error.
    EXPECT_EQ(node["tag"].asInt(-1), -1);
    EXPECT_EQ(node["no"]["such"].at(2).asString("fallback"), "fallback");
    EXPECT_FALSE(node.hasErrors());
}

TEST_F(AssetFilesTest, JsonErrorsNameTheFileAndTheKeyOrLine) {
    const Json json = Json::parse(R"({"size": [1], "tag": "x"})", "a.json");
    EXPECT_EQ(json["size"].asPoint({7, 7}), Point(7, 7));
    EXPECT_EQ(json["tag"].asInt(7), 7);
    EXPECT_FALSE(json.require("name"));
    EXPECT_TRUE(json.hasErrors());
    EXPECT_FALSE(Json::parse("{\n\"a\": 1,\n?}", "b.json"));
    EXPECT_FALSE(Json::parse("{} {}", "c.json"));
    EXPECT_FALSE(Json::parse("", "d.json"));

    EXPECT_THAT(m_log.takeErrors(),
                ElementsAre("a.json: \"size\": expected a pair of numbers", "a.json: \"tag\": expected a number",
                            "a.json: \"name\" is missing", "b.json:3: malformed JSON", "c.json:1: malformed JSON",
                            "d.json:1: malformed JSON"));
}

}  // namespace
