#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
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

bool isPainted(const Image& image) {
    return std::ranges::any_of(image.pixels(), [](Rgba pixel) { return pixel.a > kOpaque / 2; });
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
    Font& font = anyFont();
    for (const auto& [what, name] : kNames) {
        EXPECT_EQ(countMissingGlyphs(font, name), 0) << what;
        std::size_t drawn = 0;
        for (const LaidOutRun& run : font.layOut(name)) {
            drawn += run.run.text.size();
        }
        EXPECT_EQ(drawn, std::string_view(name).size()) << what << ": every character is in a run";
        EXPECT_TRUE(isPainted(font.paint(name, kPaintedSize, Canvas::kCommonLargestTextureSide))) << what;
    }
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
        {"Miao", "𖼀𖽑𖾏 𖼊𖽔"},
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
    Font& font = anyFont();
    for (const auto& [what, name] : kNames) {
        EXPECT_EQ(countMissingGlyphs(font, name), 0) << what;
        EXPECT_TRUE(isPainted(font.paint(name, kPaintedSize, Canvas::kCommonLargestTextureSide))) << what;
    }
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
    EXPECT_THAT(runTexts(font, "Noa נועה לוי"), ElementsAre("Noa ", "נועה לוי"));
    EXPECT_THAT(runTexts(font, "נועה לוי Noa"), ElementsAre("Noa", "נועה לוי "));
    EXPECT_THAT(runTexts(font, "דוד 2024"), ElementsAre("2024", "דוד "));
    EXPECT_THAT(font.layOut("Noa נועה"), ElementsAre(Field(&LaidOutRun::run, Field(&TextRun::rightToLeft, false)),
                                                     Field(&LaidOutRun::run, Field(&TextRun::rightToLeft, true))));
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
    Font& font = anyFont();
    for (const auto& [what, cluster] : kClusters) {
        std::string line;
        for (int i = 0; i < 9; ++i) {
            line += cluster;
        }
        Label* label = Label::create(line, "any font.ttf", kSize);
        const float whole = label->getContentSize().width;
        EXPECT_EQ(countMissingGlyphs(font, line), 0) << what;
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

    const Image painted = font.paint("🎉", kPaintedSize, Canvas::kCommonLargestTextureSide);
    EXPECT_TRUE(std::ranges::any_of(painted.pixels(), [](Rgba pixel) {
        return pixel.a == kOpaque &&
               std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b}) > 100;
    }));
    // A label with emoji is painted in its own colour, which the tint then leaves as it is.
    Label* label = Label::create("Ada 🎉", "any font.ttf", kSize);
    label->setColor({43, 41, 41});
    const Drawing drawing(label);
    ASSERT_EQ(drawing.quads.size(), 1u);
    EXPECT_EQ(drawing.quads[0][0].color, (Rgba{255, 255, 255, 255}));
}

}  // namespace
