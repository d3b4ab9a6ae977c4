/*
 * Tests the two checks that the soak run makes on the game's log. One looks at a single line and
 * describes the first character or byte that a line may not hold. The other searches a whole log
 * for given texts that stand at the start of a line, where they would pass for lines of the game's
 * own. Both give no value when they find nothing, and both count positions in bytes from 0.
 */
#include "tools/drive/soak/LogCheck.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(LogCheckTest, FindsWhatNoLineMayHoldAndPassesWhatEscapesWrite) {
    // Several of these sit right beside a forbidden range: U+FDCF and U+FDF0 enclose the
    // noncharacters U+FDD0 to U+FDEF. The third line holds escapes written out as plain text,
    // which pass, and a tab passes although it is a C0 control.
    const std::string_view clean[] = {
        "plain \u00e9t\u00e9 \U0001F600 \u05d0 \u00ac\u2010\ufffc\U000E0100",
        "\ufdcf\ufdf0\ufffd\U0001FFFD\U00020000",
        "Received Http: a\\x1b[2J \\u202e \\U000e0041 \\\\",
        "a\ttab",
    };
    for (const std::string_view line : clean) {
        EXPECT_EQ(FindUnsafeInLogLine(line), std::nullopt) << line;
    }

    // Only the first finding is reported, so the pair U+2066 U+2069 gives U+2066 alone. A sequence
    // that is no UTF-8 is named by its first byte, even where a later byte is the one at fault or
    // is absent.
    const std::pair<std::string_view, std::string_view> unsafe[] = {
        {"forged\x1b[2J", "U+001B at 6, a C0 control"},
        {"carriage\r", "U+000D at 8, a C0 control"},
        {"\x7f", "U+007F at 0, DEL or a C1 control"},
        {"\u009b", "U+009B at 0, DEL or a C1 control"},
        {"in\u200bvisible", "U+200B at 2, a zero-width character or a direction mark"},
        {"\u200e", "U+200E at 0, a zero-width character or a direction mark"},
        {"\u061c", "U+061C at 0, the Arabic letter mark"},
        {"\ufeff", "U+FEFF at 0, the byte-order mark"},
        {"\ufffa", "U+FFFA at 0, an interlinear annotation character"},
        {"\u2066\u2069", "U+2066 at 0, a bidirectional isolate or a deprecated format character"},
        {"\u2028", "U+2028 at 0, a line or paragraph separator"},
        {"\U000E0041", "U+E0041 at 0, a tag"},
        {"\U0001D173", "U+1D173 at 0, a musical beam or phrase mark"},
        {"\ufdd0", "U+FDD0 at 0, a noncharacter"},
        {"a\ufdef", "U+FDEF at 1, a noncharacter"},
        {"\ufffe", "U+FFFE at 0, a noncharacter"},
        {"\U0001FFFF", "U+1FFFF at 0, a noncharacter"},
        {"\U0010FFFE", "U+10FFFE at 0, a noncharacter"},
        {"ok \xff", "the byte ff at 3, which is no UTF-8"},
        // Overlong, a surrogate, past the last character, cut short.
        {"\xc0\xaf", "the byte c0 at 0, which is no UTF-8"},
        {"\xed\xa0\x80", "the byte ed at 0, which is no UTF-8"},
        {"\xf4\x90\x80\x80", "the byte f4 at 0, which is no UTF-8"},
        {"\xe2\x82", "the byte e2 at 0, which is no UTF-8"},
    };
    for (const auto& [line, found] : unsafe) {
        EXPECT_EQ(FindUnsafeInLogLine(line), found);
    }
}

TEST(LogCheckTest, FindsALineThatATextFromOutsideHasForgedAfterAnyLineEnd) {
    const std::vector<std::string> forgeries{"warning: forged"};
    // The position is that of the forged text, after the line end. U+0085 takes two bytes in UTF-8
    // and U+2028 three, so after one letter the text starts at 3 and at 4. The very start of the
    // log counts as the start of a line too.
    const std::pair<std::string_view, std::string_view> forged[] = {
        {"warning: forged", "the forged line \"warning: forged\" at 0"},
        {"Send Http: a\nwarning: forged", "the forged line \"warning: forged\" at 13"},
        {"a\r\nwarning: forged", "the forged line \"warning: forged\" at 3"},
        {"a\rwarning: forged", "the forged line \"warning: forged\" at 2"},
        {"a\vwarning: forged", "the forged line \"warning: forged\" at 2"},
        {"a\fwarning: forged", "the forged line \"warning: forged\" at 2"},
        {"a\u0085warning: forged", "the forged line \"warning: forged\" at 3"},
        {"a\u2028warning: forged", "the forged line \"warning: forged\" at 4"},
        {"a\u2029warning: forged", "the forged line \"warning: forged\" at 4"},
    };
    for (const auto& [log, found] : forged) {
        EXPECT_EQ(FindForgedLine(log, forgeries), found) << log;
    }
    // Where the line end is written out, or the text is not at the start of a line, nothing is forged.
    for (const std::string_view log :
         {"picture \"1\\nwarning: forged\" 48 x 48", "1 warning: forged", "a\u202ewarning: forged", ""}) {
        // U+202E changes the direction of text but ends no line, so what follows it is not at a
        // line's start.
        EXPECT_EQ(FindForgedLine(log, forgeries), std::nullopt) << log;
    }
}

}  // namespace
