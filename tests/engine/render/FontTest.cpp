/*
 * Checks that trouble with fonts is logged once however often the font is used, and that text can
 * still be measured. One test goes through a FontLibrary set up with bad files, the other through
 * a single FontFace given a bad script; both count the errors taken from the log.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/render/Font.h"
#include "tests/engine/render/RenderTest.h"

using namespace engine;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

using FontTest = RenderTest;

// Whole, because painting takes the size as an int.
constexpr float kSize = 40;

TEST_F(FontTest, AFontThatCannotBeOpenedIsToldOnceAndNotTriedAgain) {
    std::ofstream(m_files.path() / "broken.ttf") << "not a font";
    std::ofstream(m_files.path() / "broken-hebrew.ttf") << "not a font either";
    FontLibrary library(Json::parse(R"({
        "fallback": "fonts/Quicksand-Bold.ttf",
        "names": {"Broken.ttf": "broken.ttf", "Gone.ttf": "gone.ttf"},
        "fallbacks": [{"file": "broken-hebrew.ttf", "characters": "5d0-5ea"}, {"file": "gone-too.ttf"}]
    })",
                                    "fonts.json"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.find("Broken.ttf"), nullptr);
        EXPECT_EQ(library.find("Gone.ttf"), nullptr);
        // A name that the list lacks gets the fallback font. Measuring Hebrew with it makes the
        // library turn to the extra fallbacks, both of which fail to open.
        Font* font = library.find("Any.ttf");
        ASSERT_NE(font, nullptr);
        font->measure("Noa נועה", kSize);
    }
    const auto errors = m_log.takeErrors();
    // One error for each of the four bad files, though each round asks for them again.
    EXPECT_THAT(errors, SizeIs(4));
    for (const char* file : {"broken.ttf", "gone.ttf", "broken-hebrew.ttf", "gone-too.ttf"}) {
        EXPECT_THAT(errors, testing::Contains(HasSubstr(file)).Times(1)) << file;
    }
}

TEST_F(FontTest, ARunWhoseScriptSdlTtfRefusesIsToldOnce) {
    const auto path = FileSystem::instance().locate("fonts/Quicksand-Bold.ttf");
    ASSERT_TRUE(path);
    FontFace face(*path, "", 0);
    // A script is named by its four letters: "Latn".
    const TextRun run{"Noa", "Latin"};
    EXPECT_GT(face.measure(run, kSize), 0);
    EXPECT_GT(face.measure(run, kSize), 0);
    face.paint(run, static_cast<int>(kSize), {255, 255, 255});
    const auto errors = m_log.takeErrors();
    // Two measurements and one painting meet the same refusal, yet only the first is told.
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], HasSubstr("Quicksand-Bold.ttf"));
    EXPECT_THAT(errors[0], HasSubstr("'Latin'"));
}

}  // namespace
