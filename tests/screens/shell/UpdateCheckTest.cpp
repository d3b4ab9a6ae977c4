/*
 * Serves update documents from a canned server, runs the version check on them and looks at the
 * screen that comes up, if one does. Check does the whole round: an empty scene, the reply, the
 * request, then the message as shown. The first tests cover which documents count and how their
 * text is read, the next ones the limits of a message and the buttons, and the parameterised ones
 * repeat the layout checks on several screen shapes. Most expectations rest on lines of at most 40
 * characters and messages of at most ten lines.
 */
#include "engine/core/TextLimits.h"
#include "engine/render/Label.h"
#include "screens/shell/XMLHandler.h"
#include "screens/shell/XMLScene.h"
#include "tests/engine/render/RenderTest.h"
#include "tests/screens/shell/ShellTest.h"
#include "tests/support/CannedServer.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/ScreenShapes.h"
#include "tools/drive/soak/HostileGame.h"

using namespace engine;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Builds a document that is accepted when its version is. The lines go in as markup, so a caller
// has to escape its text. The link holds an escaped ampersand, which must reach the store as a
// plain one.
std::string DocumentOf(const std::string& version, const std::string& lines = "<l>New!</l>") {
    return "<app><ver>" + version + "</ver><link>store?a&amp;b</link><txt>" + lines + "</txt></app>";
}

class UpdateCheckTest : public ShellTest {
protected:
    /// The message of the update screen that the reply brings up, if it does.
    std::optional<std::string> Check(CannedServer::Reply reply) {
        // A new scene takes the place of an update screen left by an earlier call, which would
        // otherwise be mistaken for the result of this one.
        m_beneath = show(Scene::create());
        m_server.reply(std::move(reply));
        XMLHandler::getInstance()->CheckVersion();
        awaitReplies();
        if (!Running<XMLScene>()) return std::nullopt;
        return Find<Label>("message")->getString();
    }

    // Declared before m_host, whose initialiser asks it for its address.
    CannedServer m_server;
    ScopedSetting m_host{"QUILLET_WEB_HOST", m_server.url()};
    Scene* m_beneath = nullptr;
};

TEST_F(UpdateCheckTest, OnlyAVersionThatSortsLaterAsTextIsOffered) {
    // Text is compared character by character: "2.1" sorts after "2", but "10" sorts before it
    // because '1' comes before '2'.
    const std::pair<const char*, bool> cases[] = {{"3", true}, {"2.1", true}, {"2", false}, {"10", false}};
    for (const auto& [version, isOffered] : cases) {
        EXPECT_EQ(Check({DocumentOf(version)}).has_value(), isOffered) << version;
        EXPECT_THAT(m_server.takeRequests(), ElementsAre("GET /tovarin.xml"));
    }
    // A later version in a second element does not turn the document into an offer.
    EXPECT_FALSE(Check({"<app><ver>1</ver><ver>3</ver><link>x</link><txt/></app>"}));
}

TEST_F(UpdateCheckTest, AFailedOrFaultyDocumentEndsTheCheck) {
    // First come replies that fail as a whole: an error status around a good document, a dropped
    // connection, no content, no root and an unclosed element. Then each of the three elements is
    // missing in turn, and at last the version or the link is empty. An empty txt is no fault, as
    // another test shows.
    const CannedServer::Reply replies[] = {
        {DocumentOf("3"), 404},
        {.isDropped = true},
        {""},
        {"<!-- no root -->"},
        {"<app><ver>3</ver><link>x</link><txt>"},
        {"<app><link>x</link><txt/></app>"},
        {"<app><ver>3</ver><txt/></app>"},
        {"<app><ver>3</ver><link>x</link></app>"},
        {"<app><ver/><link>x</link><txt/></app>"},
        {"<app><ver>3</ver><link/><txt/></app>"},
    };
    for (const CannedServer::Reply& reply : replies) {
        EXPECT_FALSE(Check(reply)) << reply.body;
    }
}

// 56320 is 0xDC00, the first low surrogate, and 0x110000 is one past the last code point. The
// number of twenty digits does not fit into 64 bits, so a reader that let it wrap round could
// arrive at some real character. Without its semicolon, &#65 is no reference and stays as text.
// The bytes ED A0 80 would be the surrogate D800 written as UTF-8, which is not valid, so they
// give three replacement characters and not one.
TEST_F(UpdateCheckTest, AReferenceToNoCharacterIsOneReplacementCharacterAsInAReply) {
    // Halves of surrogate pairs, nothing, and numbers past the last character, however many digits they have.
    EXPECT_EQ(Check({DocumentOf("3",
                                "<a>a&#xD800;b&#56320;c&#0;d&#x0000;e</a><b>f&#x110000;g&#x1FFFFF;h</b>"
                                "<c>i&#x200000;j&#99999999999999999999;k&#xFFFFFFFFF;l</c>")}),
              "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\nf\uFFFDg\uFFFDh\ni\uFFFDj\uFFFDk\uFFFDl\n");
    // References to characters are read as ever, and what character data holds stays as it is.
    EXPECT_EQ(Check({DocumentOf("3", "<a>&#233;&#xE9;&#x1F600;&#65</a><b><![CDATA[&#0;]]></b><!-- &#0; --><c>z</c>")}),
              "\u00E9\u00E9\U0001F600&#65\n&#0;\nz\n");
    // Each byte of the document that is no UTF-8 stands for itself.
    EXPECT_EQ(Check({DocumentOf("3", "<a>a\xed\xa0\x80z</a>")}), "a\uFFFD\uFFFD\uFFFDz\n");
}

// Of the 40 accents on the last letter 30 stay, and the two lines after it arrive whole.
TEST_F(UpdateCheckTest, ALetterOfTooManyMarksLosesSomeOfThemAndNothingAfterIt) {
    EXPECT_EQ(Check({DocumentOf("3", "<a>Hello" + Repeat("\u0301", 40) + "</a><b>to every</b><c>one</c>")}),
              "Hello" + Repeat("\u0301", 30) + "\nto every\none\n");
}

TEST_F(UpdateCheckTest, TheMessageHasALineForEachChildAndStaysOnScreen) {
    // The empty child still gives a line, and the two spaces stay two.
    EXPECT_EQ(Check({DocumentOf("3", "<a>One  &lt;</a><b/><c>Three</c>")}), "One  <\n\nThree\n");
    // A document without any lines is still an offer: the result is an empty message, not the
    // nullopt of a failed check.
    EXPECT_EQ(Check({DocumentOf("3", "")}), "");

    ASSERT_TRUE(Check({DocumentOf("3", "<l>" + std::string(60, 'W') + "</l>")}));
    EXPECT_LT(Find("message")->getBoundingBox().right(), 720);
}

TEST_F(UpdateCheckTest, AMessageFromOutsideIsWrappedCleanedAndCut) {
    // The tab becomes a space. The second line breaks after 35 characters, since " brand" would
    // bring it to 41, one more than fits.
    EXPECT_EQ(Check({DocumentOf("3", "<a>Now\twith</a><b>more levels than ever before, and a brand new mode</b>")}),
              "Now with\nmore levels than ever before, and a\u2028brand new mode\n");

    // At 40 letters a line this would fill 750 lines, so the second child cannot appear and the
    // text has to end in an ellipsis.
    const std::string longLine = "<l>" + std::string(30'000, 'W') + "</l>";
    const auto message = Check({DocumentOf("3", longLine + "<l>Two</l>")});
    ASSERT_TRUE(message);
    EXPECT_THAT(*message, testing::EndsWith("\u2026"));
    // Line feeds end the lines of the document, and line separators those that were wrapped.
    std::ptrdiff_t lineEnds = std::ranges::count(*message, '\n');
    // The separator takes several bytes in UTF-8, so it is searched for as a string and cannot be
    // counted as a single char.
    for (std::size_t at = message->find(kLineSeparator); at != std::string::npos;
         at = message->find(kLineSeparator, at + 1)) {
        ++lineEnds;
    }
    // Nine line ends make ten lines.
    EXPECT_LE(lineEnds, 9);
    // A W is one byte, so ten lines of 40 take 400. Counting all nine ends as separators is the
    // upper bound, as a line feed is shorter.
    EXPECT_LE(message->size(), 10 * 40 + 9 * kLineSeparator.size() + kEllipsis.size());
}

TEST_F(UpdateCheckTest, UpdateOpensTheStoreAtEveryPressAndSkipReturns) {
    ASSERT_TRUE(Check({DocumentOf("3")}));
    // The first press must leave the screen open, or the second would find no button.
    ASSERT_TRUE(press("update_btn") && press("update_btn"));
    // The ampersand escaped in the document arrives decoded.
    EXPECT_THAT(m_java.calls(), ElementsAre("openMarket(store?a&b)", "openMarket(store?a&b)"));
    ASSERT_TRUE(press("skip_btn"));
    EXPECT_EQ(director().getRunningScene(), m_beneath);
}

TEST_F(UpdateCheckTest, KeysReachBothButtonsOnceThereIsAMarker) {
    ASSERT_TRUE(Check({DocumentOf("3")}));
    XMLScene* screen = Running<XMLScene>();
    screen->AddSelectionMarker();
    // The marker starts on the update button: the first Select opens the store, DpadRight moves on
    // to the skip button and the second Select leaves. The pause lets the marker arrive before the
    // next key. The screen pointer is not used after the last key, which closes the screen.
    for (const KeyCode key : {KeyCode::Select, KeyCode::DpadRight, KeyCode::Select}) {
        screen->onKeyPressed(key);
        runSeconds(0.35);
    }
    EXPECT_THAT(m_java.callsTo("openMarket"), SizeIs(1));
    EXPECT_EQ(director().getRunningScene(), m_beneath);
}

class UpdateCheckOnEveryShape : public UpdateCheckTest, public testing::WithParamInterface<ScreenShape> {
protected:
    /// The top of what the button's picture shows, on the screen: the picture is square, and its pill is not.
    static float ShownTop(const std::string& name) {
        const auto& button = *Find<MenuItem>(name);
        const Image picture = button.getNormalImage()->getTexture()->paint();
        // Counts the fully transparent rows from the top of the picture. The height is tested
        // first, so a picture with nothing in it ends the loop and does not read past the last
        // row.
        int clearRows = 0;
        while (clearRows < picture.getHeight() &&
               std::ranges::all_of(picture.row(clearRows), [](Rgba pixel) { return pixel.a == kTransparent; })) {
            ++clearRows;
        }
        const Rect box = BoxOnScreen(button);
        // The rows become a share of the button's height on screen, where y grows upwards. With a
        // top of 300, a height of 100 and 50 clear rows of 200, the pill starts at 300 - 100 * 50
        // / 200 = 275.
        return box.top() - box.size.height * static_cast<float>(clearRows) / static_cast<float>(picture.getHeight());
    }
};

TEST_P(UpdateCheckOnEveryShape, AMessageOfAnyLengthStandsAboveTheButtonsAndOnTheScreen) {
    director().setScreen(GetParam().size, GetParam().dpi);
    // The height at which the middle of a message stands while there is room; a centre above it
    // means that the message had to rise.
    const float place = 0.75f * GetParam().size.height;
    const std::string wideLine(40, 'W');
    // The message of one line has to stay first, because oneLine is measured from it and used for
    // all the others. An empty text stands for numbered lines of news.
    const std::pair<int, std::string> messages[] = {{1, ""},
                                                    {3, ""},
                                                    {6, ""},
                                                    {12, ""},
                                                    {40, ""},
                                                    {10, wideLine},
                                                    {10, "Three hundred new levels and a new mode!"}};
    float oneLine = 0;
    for (const auto& [count, text] : messages) {
        SCOPED_TRACE(fmt::format("{} lines of '{}'", count, text));
        std::string lines;
        for (int line = 1; line <= count; ++line) {
            lines += "<l>" + (text.empty() ? "A line of news, number " + std::to_string(line) : text) + "</l>";
        }
        ASSERT_TRUE(Check({DocumentOf("3", lines)}));
        const Node& message = *Find("message");
        const Rect box = BoxOnScreen(message);
        EXPECT_TRUE(LiesOnScreen(message, GetParam().size));
        if (count == 1) oneLine = box.size.height;
        // Clear of the top edge, where a phone's status bar may lie, by more than half a one-line message.
        EXPECT_LT(box.top(), GetParam().size.height - oneLine / 2);
        // One that has had to rise stands on the buttons, but for a gap of less than half a line.
        const float halfLine = box.size.height / static_cast<float>(std::min(count, 10)) / 2;
        for (const char* name : {"update_btn", "skip_btn"}) {
            EXPECT_GE(box.bottom(), ShownTop(name)) << name;
            // A message at its usual place may stand any distance above the buttons. The tolerance
            // keeps rounding from passing for a rise.
            if (box.centre().y > place + kLayoutTolerance) {
                EXPECT_LT(box.bottom(), ShownTop(name) + halfLine) << name;
            }
        }
    }
}

// Looks at the corners of the drawn quad and not at the label's box, since stacked marks can reach
// beyond the lines they belong to.
TEST_P(UpdateCheckOnEveryShape, MarksStackedHighAreDrawnClearOfTheTopEdgeAndOfTheButtons) {
    director().setScreen(GetParam().size, GetParam().dpi);
    ASSERT_TRUE(Check({DocumentOf("3")}));
    // Measured on a plain message first, as the marks could make a line taller.
    const float oneLine = BoxOnScreen(*Find("message")).size.height;
    for (const int count : {1, 10}) {
        SCOPED_TRACE(fmt::format("{} lines", count));
        // U+0301 stacks upwards and U+0316 downwards. 30 is the number that a letter may keep, so
        // none of these marks is cut off beforehand.
        std::string lines = "<l>T" + Repeat("\u0301", 30) + "op, and the " + Repeat("\u0316", 30) + "marks</l>";
        for (int line = 2; line <= count; ++line) {
            lines += "<l>A line of news</l>";
        }
        ASSERT_TRUE(Check({DocumentOf("3", lines + "<l>The end" + Repeat("\u0316", 30) + "</l>")}));
        const Drawing drawing(Find<Label>("message"));
        // The whole label is drawn as one quad, so its corners bound everything that is visible.
        ASSERT_THAT(drawing.quads, SizeIs(1));
        for (const Vertex& corner : drawing.quads[0]) {
            EXPECT_LT(corner.position.y, GetParam().size.height - oneLine / 2) << "marks reach the top edge";
            for (const char* name : {"update_btn", "skip_btn"}) {
                EXPECT_GE(corner.position.y, ShownTop(name) - kLayoutTolerance) << "marks reach " << name;
            }
        }
    }
}

TEST_P(UpdateCheckOnEveryShape, LinesOfTheWidestCharactersAreCutRatherThanShrunkPastReading) {
    director().setScreen(GetParam().size, GetParam().dpi);
    const auto messageOf = [](const std::string& line) {
        std::string lines;
        for (int count = 0; count < 10; ++count) {
            lines += "<l>" + line + "</l>";
        }
        return DocumentOf("3", lines);
    };
    // This line has exactly 40 characters, so ten of them make a full message whose scale can
    // serve as the measure.
    ASSERT_TRUE(Check({messageOf("Three hundred new levels and a new mode!")}));
    const float plainScale = Find("message")->getScale();

    std::string widest;
    for (int count = 0; count < 40; ++count) {
        // U+FDFD is a whole phrase in one character, many times wider than a letter, so the limit
        // of 40 characters alone does not keep such a line narrow.
        widest += "\ufdfd";
    }
    const auto message = Check({messageOf(widest)});
    ASSERT_TRUE(message);
    const Node& label = *Find("message");
    // The label may shrink to six tenths of the plain scale, with 0.01 for rounding; what is still
    // too wide then has to be cut.
    EXPECT_GE(label.getScale(), 0.6f * plainScale - 0.01f);
    EXPECT_TRUE(LiesOnScreen(label, GetParam().size));
    // The ellipsis is looked for in the first line, not at the end of the message, as a line too
    // wide is cut by itself.
    const std::string firstLine = message->substr(0, message->find('\n'));
    EXPECT_THAT(firstLine, testing::StartsWith("\ufdfd"));
    EXPECT_THAT(firstLine, testing::EndsWith(kEllipsis));
}

/// The text with each line separator that wrapping put in replaced.
std::string Unwrapped(std::string text, std::string_view joiner) {
    for (std::size_t at = text.find(kLineSeparator); at != std::string::npos; at = text.find(kLineSeparator, at)) {
        text.replace(at, kLineSeparator.size(), joiner);
        // Goes on behind the joiner. When that is empty, the text after the separator has already
        // moved to this position.
        at += joiner.size();
    }
    return text;
}

TEST_P(UpdateCheckOnEveryShape, AMessageInAnyScriptThatFitsItsLinesShowsEveryCharacter) {
    director().setScreen(GetParam().size, GetParam().dpi);
    // Chinese and Japanese may break between any two of their characters, Korean at its spaces.
    const std::pair<std::string_view, std::string_view> messages[] = {
        {"\u65b0\u7248\u672c\u6765\u4e86\uff01\u4e09\u767e\u4e2a\u5168\u65b0\u5173\u5361\uff0c\u5168\u65b0\u7684"
         "\u8857\u673a\u6a21\u5f0f\uff0c\u8fd8\u6709\u66f4\u591a\u60ca\u559c\u7b49\u7740\u4f60\u3002\u7acb\u5373"
         "\u66f4\u65b0\uff0c\u548c\u670b\u53cb\u4eec\u4e00\u8d77\u6311\u6218\u5427\uff01\u300c\u6ce1\u6ce1\u300d"
         "\u5927\u4f5c\u6218\uff0c\u73b0\u5728\u5f00\u59cb\u3002",
         ""},
        {"\u65b0\u3057\u3044\u30d0\u30fc\u30b8\u30e7\u30f3\u304c\u767b\u5834\u3057\u307e\u3057\u305f\uff01\u4e09"
         "\u767e\u306e\u65b0\u3057\u3044\u30b9\u30c6\u30fc\u30b8\u3068\u3001\u65b0\u3057\u3044\u30e2\u30fc\u30c9"
         "\u304c\u8ffd\u52a0\u3055\u308c\u307e\u3057\u305f\u3002",
         ""},
        {"\uc0c8\ub85c\uc6b4 \ubc84\uc804\uc774 \ub098\uc654\uc2b5\ub2c8\ub2e4! \ubaa8\ub4e0 \ud50c\ub808\uc774"
         "\uc5b4\ub97c \uc704\ud55c 300\uac1c\uc758 \uc0c8\ub85c\uc6b4 \ub808\ubca8\uacfc \uc0c8\ub85c\uc6b4 "
         "\ubaa8\ub4dc\uac00 \ucd94\uac00\ub418\uc5c8\uc2b5\ub2c8\ub2e4.",
         " "},
    };
    for (const auto& [line, joiner] : messages) {
        const std::string text(line);
        // The same text comes twice, so that the second copy would show a message cut short by the
        // first.
        const auto message = Check({DocumentOf("3", "<l>" + text + "</l><l>" + text + "</l>")});
        ASSERT_TRUE(message);
        // Where a line breaks is left open. Only the characters count: the separator is taken out,
        // or turned back into the space whose place it took.
        EXPECT_EQ(Unwrapped(*message, joiner), text + '\n' + text + '\n');
        const Node& label = *Find("message");
        EXPECT_TRUE(LiesOnScreen(label, GetParam().size));
    }
}

// Escapes ampersands only, so a text with a '<' must not be passed in. The search goes on behind
// the ampersand just handled, which would otherwise be found again for ever: "a&b" becomes
// "a&amp;b".
std::string EscapedForXml(std::string text) {
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        text.insert(at + 1, "amp;");
    }
    return text;
}

/// The letters of a text, without the spaces and line ends between them.
std::string Letters(std::string text) {
    for (const std::string_view between : {std::string_view(" "), std::string_view("\n"), kLineSeparator}) {
        // After erasing, the search stays at the same position, because the rest has moved up and
        // may start with another space.
        for (std::size_t at = text.find(between); at != std::string::npos; at = text.find(between, at)) {
            text.erase(at, between.size());
        }
    }
    return text;
}

TEST_P(UpdateCheckOnEveryShape, AWordWiderThanALineGoesOnInTheNextAndLosesNoLetter) {
    director().setScreen(GetParam().size, GetParam().dpi);
    const std::string balinese =
        "\u1b32\u1b44\u1b2f\u1b32\u1b44\u1b22\u1b44\u1b2c\u1b32\u1b44\u1b22\u1b38\u1b32\u1b38\u1b13\u1b35"
        "\u1b2b\u1b36\u1b2e\u1b26\u1b44\u1b22\u1b38\u1b33\u1b38\u1b26\u1b44\u1b27\u1b13\u1b2d\u1b36\u1b22"
        "\u1b2b\u1b32\u1b44\u1b2b\u1b2d\u1b38\u1b2b\u1b2d\u1b36\u1b29\u1b2e\u1b36\u1b24\u1b3e\u1b2f\u1b22"
        "\u1b26\u1b44\u1b2b\u1b35\u1b26\u1b38\u1b32\u1b26\u1b36\u1b02\u1b2a\u1b38\u1b2b\u1b36\u1b13\u1b2f"
        "\u1b36\u1b22\u1b24\u1b26\u1b36\u1b02\u1b27\u1b38\u1b2d\u1b29\u1b35\u1b32\u1b29\u1b2e\u1b36\u1b32"
        "\u1b36\u1b22\u1b3e\u1b02\u1b27\u1b2b\u1b36\u1b02\u1b13\u1b3e\u1b22\u1b32\u1b32\u1b44\u1b22\u1b44"
        "\u1b2d\u1b26\u1b36\u1b02\u1b2e\u1b2b\u1b44\u1b27\u1b04\u1b2e\u1b36\u1b27\u1b36\u1b32\u1b44\u1b22"
        "\u1b26\u1b44\u1b13\u1b2c\u1b38\u1b2b\u1b26\u1b36\u1b32\u1b44\u1b2d\u1b36\u1b2b\u1b26\u1b36\u1b32"
        "\u1b44\u1b5e";
    // Each text has a stretch of more than 40 characters without an ordinary space. The French one
    // holds only no-break spaces, which Letters leaves in, so these must survive as well.
    const std::string messages[] = {
        std::string(60, 'W') + " and more",
        "Die Donaudampfschifffahrtsgesellschaftskapit\u00e4nswitwe freut sich \u00fcber das "
        "Rindfleischetikettierungs\u00fcberwachungsaufgaben\u00fcbertragungsgesetz.",
        "Mehr auf https://www.example.com/quillet/news/update?utm_source=game&utm_medium=banner&"
        "utm_campaign=winter2026",
        "Prix\u00a0:\u00a0299\u00a0000\u00a0pi\u00e8ces\u00a0d'or\u00a0pour\u00a0les\u00a0joueurs\u00a0du\u00a0grand"
        "\u00a0tournoi\u00a0d'hiver",
        // Balinese, written without spaces, which no dictionary breaks: more than three lines of 40 letters.
        balinese + balinese,
    };
    for (const std::string& text : messages) {
        // The second child shows that a wrapped line does not swallow the one after it.
        const auto message = Check({DocumentOf("3", "<l>" + EscapedForXml(text) + "</l><l>Two</l>")});
        ASSERT_TRUE(message);
        // Spaces are left out on both sides, since a break may stand in the place of one.
        EXPECT_EQ(Letters(*message), Letters(text) + "Two") << *message;
        // Makes sure that something was wrapped at all; otherwise the comparison of letters would
        // prove nothing.
        EXPECT_THAT(*message, testing::HasSubstr(kLineSeparator)) << "a word wider than a line";
        EXPECT_TRUE(LiesOnScreen(*Find("message"), GetParam().size)) << text;
    }
}

// Runs every TEST_P of this fixture once for each shape in kScreenShapes.
INSTANTIATE_TEST_SUITE_P(Shapes, UpdateCheckOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
