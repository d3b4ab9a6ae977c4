#include "shared/JsonDictionaryConverter.h"

#include <climits>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class JsonDictionaryConverterTest : public EngineTest {
protected:
    /// The dictionary's text without its layout.
    std::string Compact(const Dictionary* dictionary) const {
        std::string text = m_converter.strFrom(dictionary);
        std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == ' '; });
        return text;
    }

    const JsonDictionaryConverter& m_converter = *JsonDictionaryConverter::sharedConverter();
};

TEST_F(JsonDictionaryConverterTest, NestedValuesSurviveTheRoundTripInOrder) {
    const char* text = R"({"z":[1,2.5,"three",[],{"deep":null}],"a":{"yes":true,"no":false},"empty":{}})";
    const Dictionary* dictionary = m_converter.dictionaryFrom(text);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->get<Array>("z")->at<String>(2)->getValue(), "three");
    EXPECT_TRUE(dictionary->get<Dictionary>("a")->get<Bool>("yes")->getValue());
    EXPECT_EQ(Compact(dictionary), text);
}

TEST_F(JsonDictionaryConverterTest, ReadsOnlyALeadingObject) {
    for (const char* text : {"", "not json", "[1, 2]", "7", "null", R"({"cut": )"}) {
        EXPECT_EQ(m_converter.dictionaryFrom(text), nullptr) << text;
    }
    EXPECT_EQ(Compact(m_converter.dictionaryFrom(R"({"a": 1, "a": 2} and more)")), R"({"a":2})");
}

TEST_F(JsonDictionaryConverterTest, ADeepReplyIsReadOrRefusedButNeverOverflowsTheStack) {
    const auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level) {
            text += R"({"a":)";
        }
        return text + "1" + std::string(depth, '}');
    };
    const Dictionary* deep = m_converter.dictionaryFrom(nested(500).c_str());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(Compact(deep), nested(500));
    EXPECT_EQ(m_converter.dictionaryFrom(nested(200'000).c_str()), nullptr);
    EXPECT_EQ(m_converter.dictionaryFrom(("{\"a\":" + std::string(200'000, '[')).c_str()), nullptr);
}

TEST_F(JsonDictionaryConverterTest, IntegersTruncateAndSaturate) {
    const std::pair<const char*, int> cases[] = {
        {"2.9", 2}, {"-1.5", -1}, {"3000000000", INT_MAX}, {"-1e30", INT_MIN}, {"1e999", INT_MAX}};
    for (const auto& [number, expected] : cases) {
        const Dictionary* dictionary = m_converter.dictionaryFrom(fmt::format(R"({{"n": {}}})", number).c_str());
        EXPECT_EQ(dictionary->get<JsonNumber>("n")->getIntValue(), expected) << number;
    }
}

TEST_F(JsonDictionaryConverterTest, LeavesOutWhatJsonCannotHold) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->set("boxed", Integer::create(1));
    dictionary->set("name", String::create("kept"));
    EXPECT_EQ(Compact(dictionary), R"({"name":"kept"})");
    EXPECT_EQ(m_log.linesWith("unrecognized type").size(), 1u);
    EXPECT_EQ(m_converter.strFrom(nullptr), "");
}

}  // namespace
