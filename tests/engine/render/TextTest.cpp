#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/TextLimits.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "tests/engine/render/RenderTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::Field;

namespace {

using TextTest = RenderTest;

constexpr float kSize = 40;
constexpr int kPaintedSize = 80;

struct Case {
    const char* what;
    const char* text;
};

Font& anyFont() {
    Font* font = Font::named("any font.ttf");
    if (!font) std::abort();
    return *font;
}

int countMissingGlyphs(Font& font, std::string_view line) {
    int missing = 0;
    for (const LaidOutRun& run : font.layOut(line)) {
        missing += run.face->shape(run.run).missingGlyphs;
    }
    return missing;
}

/// The dotted circles that HarfBuzz draws under marks that sit on no letter.
int countDottedCircles(Font& font, std::string_view line) {
    int circles = 0;
    for (const LaidOutRun& run : font.layOut(line)) {
        circles += run.face->countDottedCircles(run.run);
    }
    return circles;
}

bool isPainted(const Image& image) {
    return std::ranges::any_of(image.pixels(), [](Rgba pixel) { return pixel.a > kOpaque / 2; });
}

/// Whether some of the picture is in colour, where plain text is in one ink.
bool isInColour(const Image& image) {
    return std::ranges::any_of(image.pixels(), [](Rgba pixel) {
        return pixel.a == kOpaque &&
               std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b}) > 100;
    });
}

/// Each name is drawn as letters: no glyph is missing, no mark stands on a dotted circle, every character is in a run,
/// and ink is painted.
void expectDrawnAsLetters(std::span<const Case> names) {
    Font& font = anyFont();
    for (const auto& [what, name] : names) {
        EXPECT_EQ(countMissingGlyphs(font, name), 0) << what;
        EXPECT_EQ(countDottedCircles(font, name), 0) << what << ": a mark sits on no letter";
        std::size_t drawn = 0;
        for (const LaidOutRun& run : font.layOut(name)) {
            drawn += run.run.text.size();
        }
        EXPECT_EQ(drawn, std::string_view(name).size()) << what << ": every character is in a run";
        EXPECT_TRUE(isPainted(font.paint(name, kPaintedSize, Canvas::kCommonLargestTextureSide))) << what;
    }
}

/// How unlike two pictures are, over the width of the second, with the second's left edge at `left` in the first.
long differenceAt(const Image& whole, const Image& part, int left) {
    long difference = 0;
    for (int y = 0; y < std::min(whole.getHeight(), part.getHeight()); ++y) {
        for (int x = 0; x < part.getWidth() && left + x < whole.getWidth(); ++x) {
            difference += std::abs(whole.at(left + x, y).a - part.at(x, y).a);
        }
    }
    return difference;
}

std::vector<std::string> runTexts(Font& font, std::string_view line) {
    std::vector<std::string> texts;
    for (const LaidOutRun& run : font.layOut(line)) {
        texts.emplace_back(run.run.text);
    }
    return texts;
}

TEST_F(TextTest, ANameInEachScriptIsDrawnWithNoMissingGlyph) {
    constexpr Case kNames[] = {
        {"Cyrillic", "Дмитрий Иванов"},
        {"Greek", "Αλέξανδρος Παπαδόπουλος"},
        {"Armenian", "Արամ Խաչատրյան"},
        {"Georgian", "გიორგი ბერიძე"},
        {"Hebrew", "דוד כהן"},
        {"Arabic", "محمد عبد الله"},
        {"Devanagari", "अर्जुन शर्मा"},
        {"Thai", "สมชาย ใจดี"},
        {"Chinese", "王小明"},
        {"Japanese", "山田 はなこ カタカナ"},
        {"Korean", "김민준"},
        {"emoji", "Ada 👩‍💻🎉👍🏽🇯🇵"},
        {"accents that combine", "Zoe\u0301 A\u030angstro\u0308m"},
        {"mixed", "Noa נועה (Дима) 山田 2024"},
        {"marks that are never seen", "Noa\u200f \u05e0\u05d5\u05e2\u05d4\u200b\u00ad\u2060"},
        {"a flag made of tags", "\U0001f3f4\U000e0067\U000e0062\U000e0065\U000e006e\U000e0067\U000e007f"},
    };
    expectDrawnAsLetters(kNames);
}

TEST_F(TextTest, ANameInEveryScriptOfLivingUseIsDrawnWithNoMissingGlyph) {
    // Beside those above, the other scripts that Unicode recommends or counts in limited use, each in a face of its
    // own but Bopomofo, which the CJK face has.
    constexpr Case kNames[] = {
        {"Bengali", "রবীন্দ্রনাথ ঠাকুর"},
        {"Bopomofo", "ㄅㄆㄇㄈ"},
        {"Ethiopic", "አበበ በቀለ"},
        {"Gujarati", "નરેન્દ્ર પટેલ"},
        {"Gurmukhi", "ਗੁਰਪ੍ਰੀਤ ਸਿੰਘ"},
        {"Kannada", "ಕುವೆಂಪು ಶಕ್ತಿ"},
        {"Khmer", "សុខ ចាន់ស្រី"},
        {"Lao", "ສົມພອນ ແກ້ວ"},
        {"Malayalam", "മോഹൻലാൽ വിശ്വനാഥൻ"},
        {"Myanmar", "အောင်ဆန်း စုကြည်"},
        {"Oriya", "ଫକୀର ମୋହନ ସେନାପତି"},
        {"Sinhala", "කුමාර සංගක්කාර"},
        {"Tamil", "சுப்பிரமணிய பாரதி"},
        {"Telugu", "వెంకట లక్ష్మి"},
        {"Thaana", "މުހައްމަދު ދިވެހި"},
        {"Tibetan", "བསྟན་འཛིན་རྒྱ་མཚོ"},
        {"Adlam", "𞤀𞤣𞤤𞤢𞤥 𞤆𞤵𞤤𞤢𞤪"},
        {"Balinese", "ᬓᬫᬩᬮᬶ"},
        {"Bamum", "ꚠꚡꚢꚣ"},
        {"Batak", "ᯅᯖᯂ᯲"},
        {"Canadian Aboriginal", "ᐃᓄᒃᑎᑐᑦ"},
        {"Chakma", "𑄌𑄋𑄴𑄟𑄳𑄦"},
        {"Cham", "ꨌꩌ ꨚꨯꨮ"},
        {"Cherokee", "ᏣᎳᎩ ᎦᏬᏂᎯᏍᏗ"},
        {"Hanifi Rohingya", "𐴌𐴟𐴇𐴥𐴝𐴚𐴒𐴙𐴝"},
        {"Javanese", "ꦗꦮ ꦱꦸꦫꦠ"},
        {"Kayah Li", "ꤊꤢ꤬ꤛꤢ꤭"},
        {"Lepcha", "ᰛᰩᰵ ᰜᰤ"},
        {"Limbu", "ᤕᤠᤰᤌᤢᤱ"},
        {"Lisu", "ꓡꓲ ꓢꓴ"},
        {"Mandaic", "ࡌࡀࡍࡃࡀࡉࡀ"},
        {"Meetei Mayek", "ꯃꯤꯇꯩ ꯃꯌꯦꯛ"},
        {"Miao", "𖼀𖽔𖾏 𖼊𖽔"},
        {"Mongolian", "ᠮᠣᠩᠭᠣᠯ ᠪᠠᠲᠤ"},
        {"New Tai Lue", "ᦑᦟᦹᧉ"},
        {"Newa", "𑐣𑐾𑐥𑐵𑐮"},
        {"N'Ko", "ߒߞߏ ߞߊ߲"},
        {"Nyiakeng Puachue Hmong", "𞄀𞄄𞄰 𞄉𞄨"},
        {"Ol Chiki", "ᱥᱟᱱᱛᱟᱲᱤ"},
        {"Osage", "𐓏𐓘𐓻𐓘𐓻𐓟"},
        {"Saurashtra", "ꢱꣃꢬꢵꢰ꣄ꢜ꣄ꢬ"},
        {"Sundanese", "ᮞᮥᮔ᮪ᮓ"},
        {"Syloti Nagri", "ꠍꠤꠟꠐꠤ"},
        {"Syriac", "ܐܬܘܪܝܐ ܡܪܝܡ"},
        {"Tai Le", "ᥖᥭᥰ ᥘᥫᥴ"},
        {"Tai Tham", "ᨲᩫ᩠ᩅᨾᩮᩬᩥᨦ"},
        {"Tai Viet", "ꪼꪕꪒꪾ"},
        {"Tifinagh", "ⵜⴰⵎⴰⵣⵉⵖⵜ"},
        {"Vai", "ꕙꔤ ꕞꕌꔳ"},
        {"Wancho", "𞋒𞋀𞋉𞋃"},
        {"Yi", "ꆈꌠ ꁱꂷ"},
    };
    expectDrawnAsLetters(kNames);
    // A mark that sits on no letter, as a Khmer coeng at the end of a word, is drawn on a dotted circle.
    EXPECT_EQ(countDottedCircles(anyFont(), "ស្រី្"), 1);
}

TEST_F(TextTest, TheGameOwnTextsStayInOneRunOfItsOwnFace) {
    Font& font = anyFont();
    const auto runs = font.layOut("Invite friends to play with you.");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].run.rightToLeft);
    EXPECT_EQ(runs[0].run.script, "Latn");
    EXPECT_EQ(countMissingGlyphs(font, "Invite friends to play with you."), 0);
}

TEST_F(TextTest, RightToLeftLettersAreDrawnFromTheRight) {
    // Letters that take no other form beside each other, so that each looks as it does alone.
    constexpr Case kPairs[][2] = {{{"Hebrew", "\u05d0"}, {"", "\u05d1"}}, {{"Arabic", "\u062f"}, {"", "\u0631"}}};
    Font& font = anyFont();
    const auto paint = [&](const std::string& text) {
        return font.paint(text, kPaintedSize, Canvas::kCommonLargestTextureSide);
    };
    for (const auto& [first, second] : kPairs) {
        const Image both = paint(std::string(first.text) + second.text);
        const Image firstAlone = paint(first.text), secondAlone = paint(second.text);
        EXPECT_LT(differenceAt(both, secondAlone, 0), differenceAt(both, firstAlone, 0))
            << first.what << ": the second letter is on the left";
        EXPECT_LT(differenceAt(both, firstAlone, both.getWidth() - firstAlone.getWidth()),
                  differenceAt(both, secondAlone, both.getWidth() - secondAlone.getWidth()))
            << first.what << ": the first letter is on the right";
    }
}

TEST_F(TextTest, EachPartOfAMixedLineKeepsItsOwnOrder) {
    Font& font = anyFont();
    // A line takes the direction of its first letter that has one, and numbers read from the left in any line.
    // Spaces are the own face's, and split the runs of a fallback face.
    EXPECT_THAT(runTexts(font, "Noa נועה לוי"), ElementsAre("Noa ", "לוי", " ", "נועה"));
    EXPECT_THAT(runTexts(font, "נועה לוי Noa"), ElementsAre("Noa", " ", "לוי", " ", "נועה"));
    EXPECT_THAT(runTexts(font, "דוד 2024"), ElementsAre("2024", " ", "דוד"));
    EXPECT_THAT(font.layOut("Noa נועה"), ElementsAre(Field(&LaidOutRun::run, Field(&TextRun::rightToLeft, false)),
                                                     Field(&LaidOutRun::run, Field(&TextRun::rightToLeft, true))));
}

TEST_F(TextTest, AWrappedRightToLeftParagraphKeepsItsDirectionOnEveryLine) {
    Font& font = anyFont();
    // The second line begins with a Latin word, and is still read from the right.
    const std::string paragraph = limitText(
        "\u05e9\u05dc\u05d5\u05dd \u05dc\u05db\u05d5\u05dc\u05dd Quillet "
        "\u05d4\u05d5\u05d0 \u05de\u05e9\u05d7\u05e7",
        {.lines = 3, .lineLength = 12});
    const auto lines = font.layOutText(paragraph);
    ASSERT_EQ(lines.size(), 3u) << paragraph;
    EXPECT_EQ(lines[1].back().run.text, "Quillet");
    EXPECT_TRUE(lines[1].front().run.rightToLeft);
    EXPECT_TRUE(lines[2].front().run.rightToLeft);
    // A line feed ends the paragraph, and the next finds its own direction.
    const auto paragraphs = font.layOutText("\u05e9\u05dc\u05d5\u05dd\nQuillet \u05de\u05e9\u05d7\u05e7");
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[1].front().run.text, "Quillet ");
}

TEST_F(TextTest, EveryMarkStackedOnALetterIsPainted) {
    Font& font = anyFont();
    const auto inkRows = [&](const std::string& text) {
        const Image painted = font.paint(text, kPaintedSize, Canvas::kCommonLargestTextureSide);
        int rows = 0;
        for (int y = 0; y < painted.getHeight(); ++y) {
            rows += std::ranges::any_of(painted.row(y), [](Rgba pixel) { return pixel.a > kOpaque / 2; });
        }
        return rows;
    };
    for (const std::string base : {"X", "E", "\u0414"}) {
        SCOPED_TRACE(base);
        std::string text = base;
        int rows = inkRows(text);
        for (const char* mark : {"\u0300", "\u0301", "\u0302", "\u0303", "\u0304", "\u0306", "\u0307", "\u0308"}) {
            text += mark;
            const int more = inkRows(text);
            EXPECT_GT(more, rows) << "a mark is left out";
            rows = more;
        }
        // The box stays that of the line, and the marks reach above it.
        const TextExtent extent = font.measureExtent(text, kSize);
        EXPECT_EQ(extent.box.height, font.measure("X", kSize).height);
        EXPECT_GT(extent.above, kSize);
    }
}

TEST_F(TextTest, SpacesAndTheEllipsisAreDrawnInTheOwnFace) {
    Font& font = anyFont();
    const float space = font.measure("a b", kSize).width - font.measure("ab", kSize).width;
    EXPECT_GT(space, 0);
    for (const char* emoji : {"\U0001f389", "\U0001f469\u200d\U0001f4bb"}) {
        const std::string after = std::string(emoji) + " a", before = std::string(emoji) + "a";
        EXPECT_NEAR(font.measure(after, kSize).width - font.measure(before, kSize).width, space, 1) << emoji;
    }
    const FontFace* own = font.layOut("a")[0].face;
    for (const char* text : {"\u738b\u5c0f\u660e\u2026", "\U0001f389\u2026", "\u05d3\u05d5\u05d3\u2026"}) {
        const auto runs = font.layOut(text);
        const auto ellipsis =
            std::ranges::find_if(runs, [](const LaidOutRun& run) { return run.run.text == "\u2026"; });
        ASSERT_NE(ellipsis, runs.end()) << text;
        EXPECT_EQ(ellipsis->face, own) << text;
    }
}

TEST_F(TextTest, AnEllipsisStandsAtTheEndOfANameWhoseDirectionControlsAreLeftOpen) {
    // The end of a text read from the left is its right, and of one read from the right its left.
    const struct {
        const char* what;
        std::string name;
        bool endsOnTheRight;
    } kNames[] = {
        {"an override", "Al\u202eexandra Montgomery-Smith of Somewhere", true},
        {"an embedding", "Al\u202bexandra Montgomery-Smith of Somewhere", true},
        {"an isolate", "\u05d3\u05d5\u05d3 \u2066Montgomery-Smith of Somewhere far", false},
        {"an isolate of the first strong letter", "\u2068Alexandra\u202e Montgomery-Smith of Somewhere", true},
    };
    Font& font = anyFont();
    for (const auto& [what, name, endsOnTheRight] : kNames) {
        Label* label = Label::create(name, "any font.ttf", kSize);
        label->cutToWidth(label->getContentSize().width / 2);
        ASSERT_THAT(label->getString(), testing::EndsWith(kEllipsis)) << what;
        const auto runs = font.layOut(label->getString());
        // In a run read from the right, the last character is drawn at its left.
        const LaidOutRun& end = endsOnTheRight ? runs.back() : runs.front();
        EXPECT_THAT(std::string(end.run.text), testing::EndsWith(kEllipsis)) << what;
        EXPECT_EQ(end.run.rightToLeft, !endsOnTheRight) << what;
    }
}

TEST_F(TextTest, ALabelIsPaintedAtTheSizeAtWhichItIsShown) {
    const auto paintedWidth = [&](float scale) {
        Label* label = Label::create("Invite friends", "any font.ttf", kSize);
        label->setScale(scale);
        const Drawing drawing(label);
        return drawing.textures.at(0)->paint().getWidth();
    };
    const int whole = paintedWidth(1);
    EXPECT_NEAR(paintedWidth(0.25f), whole / 4, whole / 20);
    EXPECT_NEAR(paintedWidth(2), whole * 2, whole / 10);
    // A label that grows past its texture is painted again with room to grow, as an action that enlarges it needs,
    // and one shown much smaller than its texture is painted again too.
    Label* label = Label::create("Invite friends", "any font.ttf", kSize);
    const auto texture = [&](float scale) {
        label->setScale(scale);
        return Drawing(label).textures.at(0);
    };
    const RefPtr<Texture> first = texture(0.25f);
    EXPECT_EQ(texture(0.2f), first);
    const RefPtr<Texture> grown = texture(0.3f);
    EXPECT_NE(grown, first);
    EXPECT_EQ(texture(0.45f), grown);
    EXPECT_EQ(texture(0.6f), grown);
    EXPECT_NE(texture(0.1f), grown);
}

TEST_F(TextTest, ALineIsCutOnlyBetweenClusters) {
    // Each line repeats one cluster, so that a cut anywhere else would be seen.
    constexpr Case kClusters[] = {
        {"an Arabic ligature", "\u0644\u0627"},
        {"a letter and its marks", "e\u0301\u0323"},
        {"a Hangul syllable of three jamo", "\u1112\u1161\u11ab"},
        {"an emoji sequence joined by zero-width joiners", "👨\u200d👩\u200d👧"},
        {"a Devanagari conjunct", "\u0915\u094d\u0937\u093f"},
        {"a Thai consonant with a vowel and a tone mark", "\u0e17\u0e35\u0e48"},
        {"a flag", "🇯🇵"},
    };
    // HarfBuzz starts a cluster inside each of these, where a reader sees one letter and the grapheme breaker finds
    // one; their faces may be missing, and their boxes are cut between whole letters all the same.
    constexpr Case kClustersOfTheBreaker[] = {
        {"a Bengali conjunct", "\u0995\u09cd\u09b7\u09bf"},
        {"a sign of the year before its digit", "\u0600\u0661"},
        {"an archaic Hangul syllable of jamo", "\ua960\ud7b0\ud7cb"},
    };
    Font& font = anyFont();
    for (const auto& [what, cluster] : kClusters) {
        EXPECT_EQ(countMissingGlyphs(font, cluster), 0) << what;
    }
    std::vector<Case> cases(std::begin(kClusters), std::end(kClusters));
    cases.insert(cases.end(), std::begin(kClustersOfTheBreaker), std::end(kClustersOfTheBreaker));
    for (const auto& [what, cluster] : cases) {
        std::string line;
        for (int i = 0; i < 9; ++i) {
            line += cluster;
        }
        Label* label = Label::create(line, "any font.ttf", kSize);
        const float whole = label->getContentSize().width;
        for (const float share : {0.3f, 0.45f, 0.6f, 0.75f, 0.9f}) {
            label->setString(line);
            label->cutToWidth(share * whole);
            const std::string cut = label->getString();
            ASSERT_THAT(cut, testing::EndsWith(kEllipsis)) << what;
            const std::string kept = cut.substr(0, cut.size() - kEllipsis.size());
            EXPECT_THAT(line, testing::StartsWith(kept)) << what;
            EXPECT_FALSE(kept.empty()) << what << " at " << share;
            EXPECT_EQ(kept.size() % std::string_view(cluster).size(), 0u) << what << " is cut inside, at " << share;
            EXPECT_LE(label->getContentSize().width, share * whole) << what;
        }
    }
}

/// Whether two pictures have the same pixels.
bool isSamePicture(const Image& one, const Image& other) {
    return one.getWidth() == other.getWidth() && one.getHeight() == other.getHeight() &&
           std::ranges::equal(one.pixels(), other.pixels(),
                              [](Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; });
}

TEST_F(TextTest, ASoftHyphenDrawsAHyphenOnlyWhereItsLineBreaks) {
    Font& font = anyFont();
    const auto painted = [&](std::string_view text) {
        return font.paint(text, kPaintedSize, Canvas::kCommonLargestTextureSide);
    };
    // Where a line that wrapping broke ends with it, in the own face, which has U+2010.
    const std::string hyphenated = "Donau\u00ad\u2028dampf";
    EXPECT_NEAR(font.measure(hyphenated, kSize).width, font.measure("Donau\u2010\u2028dampf", kSize).width, 1);
    const Image withHyphen = painted(hyphenated), without = painted("Donau\u2028dampf");
    EXPECT_GT(withHyphen.getWidth(), without.getWidth());
    const long hyphenInk = differenceAt(painted("Donau\u2010\u2028dampf"), without, 0);
    EXPECT_GT(hyphenInk, 0);
    EXPECT_LT(differenceAt(withHyphen, painted("Donau\u2010\u2028dampf"), 0), hyphenInk / 4);
    // Nowhere else: within a line, and at the end of a paragraph, which is no break.
    for (const auto& [text, plain] : {std::pair{"Donau\u00addampf", "Donaudampf"}, std::pair{"Donau\u00ad", "Donau"},
                                      std::pair{"Donau\u00ad\ndampf", "Donau\ndampf"}}) {
        EXPECT_TRUE(isSamePicture(painted(text), painted(plain))) << text;
    }
    // The hyphen is counted in the width of the line that wrapping makes.
    const float room = font.measure("Donaudampf", kSize).width + 1;
    const std::string wrapped = limitText("Donau\u00addampf\u00adschiff", {3, 40}, font.fitsWithin(room, kSize));
    EXPECT_THAT(wrapped, testing::StartsWith("Donau\u00ad\u2028dampf"));
    EXPECT_LE(font.measure(wrapped, kSize).width, room);
    // And in the width to which a label is cut.
    Label* label = Label::create("Donau\u00ad\u2028da", "any font.ttf", kSize);
    const float narrow = font.measure("Donau", kSize).width + 1;
    label->cutToWidth(narrow);
    EXPECT_THAT(label->getString(), testing::HasSubstr(kEllipsis));
    EXPECT_LE(label->getContentSize().width, narrow);
}

TEST_F(TextTest, ALineWithSpacesAtItsEndIsDrawnOnThePixelsOfOneWithout) {
    Font& font = anyFont();
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"Update now!            ", "Update now!"},
        {"New levels\u3000\u2028and more\u2003\u2003\nfor you \u2009", "New levels\u2028and more\nfor you"},
        {"\u05e9\u05dc\u05d5\u05dd  \u2028\u05dc\u05db\u05dd", "\u05e9\u05dc\u05d5\u05dd\u2028\u05dc\u05db\u05dd"},
    };
    for (const auto& [spaced, plain] : texts) {
        const Label* withSpaces = Label::create(spaced, "any font.ttf", kSize);
        const Label* without = Label::create(plain, "any font.ttf", kSize);
        EXPECT_EQ(withSpaces->getContentSize().width, without->getContentSize().width) << spaced;
        EXPECT_TRUE(isSamePicture(font.paint(spaced, kPaintedSize, Canvas::kCommonLargestTextureSide),
                                  font.paint(plain, kPaintedSize, Canvas::kCommonLargestTextureSide)))
            << spaced;
    }
}

TEST_F(TextTest, AScriptThatNoFaceHasStillGetsItsBoxesAndFits) {
    const std::string name = "𐀀𐀁𐀂𐀃 𐀄𐀅𐀆𐀇 𐀈𐀉𐀊𐀋";
    Font& font = anyFont();
    EXPECT_GT(countMissingGlyphs(font, name), 0);
    EXPECT_TRUE(isPainted(font.paint(name, kPaintedSize, Canvas::kCommonLargestTextureSide)));

    Label* label = Label::create(name, "any font.ttf", kSize);
    const float whole = label->getContentSize().width;
    EXPECT_GT(whole, kSize * 4);
    label->cutToWidth(whole / 2);
    EXPECT_THAT(label->getString(), testing::EndsWith(kEllipsis));
    EXPECT_LE(label->getContentSize().width, whole / 2);
}

TEST_F(TextTest, EmojiKeepTheirColoursAndTheSizeOfTheText) {
    Font& font = anyFont();
    // Their bitmaps are of one size, and are scaled to the text's, each about an em wide.
    const Size letters = font.measure("MM", kSize);
    const Size emoji = font.measure("🎉🎉", kSize);
    EXPECT_NEAR(emoji.width / 2, kSize, kSize / 3);
    EXPECT_NEAR(emoji.height, letters.height, letters.height / 4);
    EXPECT_TRUE(font.hasColourGlyphs("Ada 🎉"));
    EXPECT_FALSE(font.hasColourGlyphs("Ada"));

    EXPECT_TRUE(isInColour(font.paint("🎉", kPaintedSize, Canvas::kCommonLargestTextureSide)));
    // A label with emoji is painted in its own colour, which the tint then leaves as it is.
    Label* label = Label::create("Ada 🎉", "any font.ttf", kSize);
    label->setColor({43, 41, 41});
    const Drawing drawing(label);
    ASSERT_EQ(drawing.quads.size(), 1u);
    EXPECT_EQ(drawing.quads[0][0].color, (Rgba{255, 255, 255, 255}));
}

TEST_F(TextTest, ACharacterIsDrawnInTheFormThatItsVariationSelectorAsksFor) {
    // Characters that are text by default, and that the text faces have: U+FE0F asks for their emoji, from the face in
    // colour, and U+FE0E for their text, as does nothing. A keycap is an emoji of three characters.
    constexpr const char* kCharacters[] = {"\u2665", "\u2666", "\u260e", "\u203c", "\u2049", "\u00a9", "#"};
    Font& font = anyFont();
    for (const std::string character : kCharacters) {
        const std::string emoji = character + "\ufe0f", text = character + "\ufe0e";
        EXPECT_TRUE(font.hasColourGlyphs("Ada " + emoji)) << emoji;
        EXPECT_FALSE(font.hasColourGlyphs("Ada " + text)) << text;
        EXPECT_FALSE(font.hasColourGlyphs("Ada " + character)) << character << " is text by default";
    }
    EXPECT_TRUE(font.hasColourGlyphs("#\ufe0f\u20e3"));
    const auto painted = [&](const std::string& text) {
        return font.paint(text, kPaintedSize, Canvas::kCommonLargestTextureSide);
    };
    EXPECT_TRUE(isInColour(painted("\u2665\ufe0f")));
    EXPECT_TRUE(isPainted(painted("\u2665\ufe0e")));
    EXPECT_FALSE(isInColour(painted("\u2665\ufe0e")));
    // Symbols that no face before the emoji's has, from each of the faces of symbols after it: U+FE0E draws them in one
    // ink, with no box, and those that are emoji by default stay emoji with no selector.
    constexpr const char* kSymbols[] = {"\u2600", "\u2708", "\u262f", "\u267b", "\u2934", "\u26bd", "\u2693"};
    constexpr const char* kEmojiByDefault[] = {"\u26bd", "\u2693"};
    for (const std::string symbol : kSymbols) {
        const std::string text = symbol + "\ufe0e";
        EXPECT_TRUE(font.hasColourGlyphs(symbol + "\ufe0f")) << symbol;
        EXPECT_FALSE(font.hasColourGlyphs("Ada " + text)) << text;
        EXPECT_EQ(countMissingGlyphs(font, text), 0) << text;
        const Image image = painted(text);
        EXPECT_TRUE(isPainted(image) && !isInColour(image)) << text;
    }
    for (const std::string symbol : kEmojiByDefault) {
        EXPECT_TRUE(font.hasColourGlyphs(symbol)) << symbol << " is an emoji by default";
    }
    // A text form after an emoji leaves the emoji's face.
    const auto runs = font.layOut("\U0001f389\u2665\ufe0e");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[1].face->isInColour());
}

TEST_F(TextTest, AWordIsDrawnInOneFaceWhereOneFaceHasItWhole) {
    // Quicksand has the Greek π but no other Greek letter: a Greek word with a π is drawn whole in the Greek face, and
    // a π alone, as in a sum, in Quicksand as the letters about it are.
    Font& font = anyFont();
    FontFace* own = font.layOut("Ada")[0].face;
    for (const std::string word :
         {"\u03c0\u03bf\u03bb\u03cd", "\u03bb\u03bf\u03c0\u03b1\u03b4\u03bf", "\u03ba\u03b1\u03c0"}) {
        const auto runs = font.layOut(word);
        ASSERT_EQ(runs.size(), 1u) << word;
        EXPECT_NE(runs[0].face, own) << word;
    }
    for (const LaidOutRun& run : font.layOut("2\u03c0r = 6")) {
        EXPECT_EQ(run.face, own) << run.run.text;
    }
}

}  // namespace
