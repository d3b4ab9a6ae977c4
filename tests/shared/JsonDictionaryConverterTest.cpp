#include "shared/JsonDictionaryConverter.h"

#include <climits>
#include <string_view>

#include "tests/support/EngineTest.h"
#include "tests/support/HeapBytes.h"

using namespace engine;

namespace {

std::string Repeat(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t time = 0; time < times; ++time) {
        repeated += text;
    }
    return repeated;
}

/// An object of one member that holds the items, as many as fit in the largest reply that the HTTP client takes.
std::string ReplyFilledWith(std::string_view item) {
    constexpr std::size_t kMostReplyBytes = std::size_t{4} << 20;
    const std::string opening = R"({"data":[)";
    const std::size_t items = (kMostReplyBytes - opening.size() - 2) / (item.size() + 1);
    std::string reply = opening + Repeat(std::string(item) + ',', items);
    reply.back() = ']';
    return reply + '}';
}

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

TEST_F(JsonDictionaryConverterTest, ReadsOnlyALeadingObjectAndSaysWhyItRefusesAText) {
    const std::pair<const char*, const char*> refusals[] = {
        {"", "JSON text of 0 bytes is refused: it is malformed at byte 0"},
        {"not json", "JSON text of 8 bytes is refused: it is malformed at byte 0"},
        {R"({"cut": )", "JSON text of 8 bytes is refused: it is malformed at byte 8"},
        {"[1, 2]", "JSON text of 6 bytes is refused: it holds no object"},
        {"7", "JSON text of 1 bytes is refused: it holds no object"},
    };
    for (const auto& [text, reason] : refusals) {
        EXPECT_EQ(m_converter.dictionaryFrom(text), nullptr) << text;
        EXPECT_THAT(m_log.lines(), testing::Contains(testing::EndsWith(reason))) << text;
    }
    EXPECT_EQ(m_log.linesWith("is refused").size(), std::size(refusals));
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
    EXPECT_NE(m_converter.dictionaryFrom(nested(1000).c_str()), nullptr);
    EXPECT_EQ(m_converter.dictionaryFrom(nested(1001).c_str()), nullptr);
    EXPECT_EQ(m_converter.dictionaryFrom(nested(200'000).c_str()), nullptr);
    EXPECT_EQ(m_converter.dictionaryFrom(("{\"a\":" + std::string(200'000, '[')).c_str()), nullptr);
}

TEST_F(JsonDictionaryConverterTest, TextsAreReadAsTheyAreWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"t":"\u00e9\ud83d\ude00\n\"\\\/\t"})", "\u00e9\U0001F600\n\"\\/\t"},
        {"\xEF\xBB\xBF {\"t\":\"raw \x01 \xff\"}", "raw \x01 \xff"},
        {R"({"t":"\u20ac"} {"t":1})", "\u20ac"},
        // A half of a pair alone is no character.
        {R"({"t":"a\udc00b"})", "a\uFFFDb"},
        {R"({"t":"\ud83d"})", "\uFFFD"},
        {R"({"t":"\ud83dx"})", "\uFFFDx"},
        {R"({"t":"\ud83d\u0041"})", "\uFFFDA"},
        {R"({"t":"\ud83d\ud83d\ude00"})", "\uFFFD\U0001F600"},
        {R"({"t":"\ude00\ud83d"})", "\uFFFD\uFFFD"},
    };
    for (const auto& [text, expected] : cases) {
        const Dictionary* dictionary = m_converter.dictionaryFrom(text);
        ASSERT_NE(dictionary, nullptr) << text;
        EXPECT_EQ(dictionary->get<String>("t")->getValue(), expected) << text;
    }
    for (const char* broken : {R"({"t":"\x"})", R"({"t":"\u12"})", R"({"t":"\ud83d\u12"})", R"({"t":"open)",
                               R"({"t" 1})", R"({"t":1,})", R"({t:1})", "{\"t\":-}"}) {
        EXPECT_EQ(m_converter.dictionaryFrom(broken), nullptr) << broken;
    }
}

TEST_F(JsonDictionaryConverterTest, ARepliesValuesAreBoundedInMemoryAndRefusedByName) {
    // The smallest values of each kind, filling the largest reply that is taken.
    const std::string nested = Repeat("[", 990) + Repeat("]", 990);
    const std::string names = Repeat(R"({"0123456789abcdef":)", 990) + "0" + Repeat("}", 990);
    const std::string_view items[] = {"{}", "[]", "0", R"("")", "[0]", R"({"":0})", nested, names};
    for (std::size_t index = 0; index < std::size(items); ++index) {
        const std::string reply = ReplyFilledWith(items[index]);
        EXPECT_EQ(m_converter.dictionaryFrom(reply.c_str()), nullptr) << items[index].substr(0, 20);
        EXPECT_EQ(m_log.linesWith("is refused").size(), index + 1);
        EXPECT_TRUE(
            m_log.contains(fmt::format("JSON text of {} bytes is refused: its values would take", reply.size())));
        drainAutoreleasePool();
    }
}

TEST_F(JsonDictionaryConverterTest, TheLargestRealRepliesAreRead) {
    // A friends list of 5,000 with their scores and pictures, and the objects of the benchmark.
    std::string friends;
    for (int index = 0; index < 5000; ++index) {
        friends += fmt::format(
            R"({}{{"user":{{"id":"{}","name":"Friend number {}"}},"score":{},"picture":{{"data":{{"url":"https://example.org/{}.jpg"}}}}}})",
            index == 0 ? "" : ",", 100000 + index, index, index * 7, index);
    }
    std::string wide;
    for (int member = 0; member < 160'000; ++member) {
        wide += fmt::format(R"({}"m{}":{})", member == 0 ? "" : ",", member, member);
    }
    std::string longNames;
    for (int member = 0; member < 100'000; ++member) {
        longNames += fmt::format(R"({}"{:016}":1)", member == 0 ? "" : ",", member);
    }
    const std::pair<std::string, int> replies[] = {
        {R"({"data":[)" + friends + "]}", 1}, {"{" + wide + "}", 160'000}, {"{" + longNames + "}", 100'000}};
    for (const auto& [reply, members] : replies) {
        const Dictionary* dictionary = m_converter.dictionaryFrom(reply.c_str());
        ASSERT_NE(dictionary, nullptr) << reply.substr(0, 40);
        EXPECT_EQ(dictionary->count(), members);
        drainAutoreleasePool();
    }
}

TEST_F(JsonDictionaryConverterTest, AReplysObjectsAndArraysHoldRoomForTheirItemsAlone) {
    // A power of two, and one more, for which a block that grew by doubling would have room for twice as many.
    constexpr int kItems = 1 << 16;
    // What one more member or item holds: its place, and a number.
    constexpr std::size_t kMostBytesOfOneMore = 256;
    const auto object = [](int members) {
        std::string text = R"({"many":{)";
        for (int member = 0; member < members; ++member) {
            text += fmt::format(R"({}"m{}":0)", member == 0 ? "" : ",", member);
        }
        return text + "}}";
    };
    const auto array = [](int items) { return R"({"many":[0)" + Repeat(",0", items - 1) + "]}"; };
    const auto bytesHeld = [&](const std::string& reply) {
        const std::size_t before = HeapBytes();
        const RefPtr<Dictionary> read(m_converter.dictionaryFrom(reply.c_str()));
        drainAutoreleasePool();
        EXPECT_NE(read, nullptr);
        return HeapBytes() - before;
    };
    using MakeReply = std::string (*)(int items);
    for (const MakeReply reply : {MakeReply(object), MakeReply(array)}) {
        const std::size_t exact = bytesHeld(reply(kItems));
        EXPECT_LE(bytesHeld(reply(kItems + 1)), exact + kMostBytesOfOneMore) << reply(1);
    }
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
