#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ranges>
#include <span>
#include <thread>

#include "engine/core/Encoding.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"
#include "engine/core/Utf8.h"
#include "engine/core/Values.h"
#include "tests/support/HeapBytes.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The heap's bounds in every test program hold only if their measure sees the allocator of the build that runs them.
TEST(HeapBytes, CountsABlockWhileItIsLent) {
    constexpr std::size_t kBytes = 1 << 20;
    const std::size_t before = HeapBytes();
    auto block = std::make_unique<char[]>(kBytes);
    EXPECT_GE(HeapBytes() - before, kBytes);
    block.reset();
    EXPECT_LT(HeapBytes() - before, kBytes);
}

TEST(CountedObjects, AnAutoreleasedObjectOutlivesTheFrameOnlyWhileItIsHeld) {
    const WeakPtr<Integer> dropped = Integer::create(1);
    RefPtr<Integer> held = Integer::create(2);
    const WeakPtr<Integer> watched = held.get();
    ASSERT_NE(dropped.get(), nullptr);

    drainAutoreleasePool();
    EXPECT_EQ(dropped.get(), nullptr);
    EXPECT_EQ(watched.get(), held);

    held.reset();
    EXPECT_EQ(watched.get(), nullptr);
}

TEST(CountedObjects, ConstructorsAndDestructorsMayHoldTheirOwnObject) {
    struct SelfHolding : Object {
        explicit SelfHolding(int& destructions) : m_destructions(destructions) { RefPtr<Object> briefly = this; }
        ~SelfHolding() override {
            RefPtr<Object> briefly = this;
            ++m_destructions;
        }
        int& m_destructions;
    };
    int destructions = 0;
    RefPtr<SelfHolding> object = make<SelfHolding>(destructions);
    EXPECT_EQ(destructions, 0);
    object.reset();
    EXPECT_EQ(destructions, 1);
}

TEST(Dictionary, KeepsInsertionOrderAndChecksTypes) {
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    dictionary->set("z", make<Integer>(1));
    dictionary->set("a", make<String>("text"));
    dictionary->set("m", make<Integer>(2));
    dictionary->set("z", make<Integer>(3));

    std::vector<std::string> keys;
    for (const auto& [key, value] : *dictionary) {
        keys.push_back(key);
    }
    EXPECT_THAT(keys, ElementsAre("a", "m", "z"));
    EXPECT_EQ(dictionary->get<Integer>("z")->getValue(), 3);
    EXPECT_EQ(dictionary->get<Integer>("a"), nullptr);
    EXPECT_EQ(dictionary->get("absent"), nullptr);
}

TEST(Dictionary, FindsEachOfManyKeysAndMovesOnlyTheOneSetAgain) {
    // Enough that a search through every entry on each step would take minutes.
    constexpr int kKeys = 300'000;
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    for (int key = 0; key < kKeys; ++key) {
        dictionary->set(std::to_string(key), Integer::create(key));
    }
    dictionary->set("0", Integer::create(-1));
    drainAutoreleasePool();

    ASSERT_EQ(dictionary->count(), kKeys);
    for (int key = 1; key < kKeys; ++key) {
        ASSERT_EQ(dictionary->get<Integer>(std::to_string(key))->getValue(), key);
    }
    EXPECT_EQ(dictionary->begin()->first, "1");
    EXPECT_EQ(std::prev(dictionary->end())->first, "0");
    EXPECT_EQ(dictionary->get<Integer>("0")->getValue(), -1);
}

TEST(Dictionary, KeysSetAndFoundByTurnsAreEachFoundAtOnce) {
    // Enough that sorting the keys for each search would take minutes.
    constexpr int kKeys = 200'000;
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    for (int key = 0; key < kKeys; ++key) {
        dictionary->set(std::to_string(key), make<Integer>(key));
        ASSERT_EQ(dictionary->get<Integer>(std::to_string(key / 2))->getValue(), key / 2);
        ASSERT_EQ(dictionary->get(std::to_string(key + 1)), nullptr);
    }
    EXPECT_EQ(dictionary->count(), kKeys);
}

TEST(Dictionary, AKeySetOverAndOverHoldsOneEntry) {
    // Far less than the 100,000 entries that the keys have been given, of 40 bytes each.
    constexpr std::size_t kMostHeldBytes = 64 << 10;
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    const std::size_t before = HeapBytes();
    for (int time = 0; time < 100'000; ++time) {
        dictionary->set(time % 2 == 0 ? "even" : "odd", make<Integer>(time));
        if (time % 1000 == 0) {
            ASSERT_EQ(dictionary->get<Integer>("even")->getValue(), time);
        }
    }
    EXPECT_LE(HeapBytes() - before, kMostHeldBytes);
    ASSERT_EQ(dictionary->count(), 2);
    EXPECT_EQ(dictionary->begin()->first, "even");
    EXPECT_EQ(dictionary->get<Integer>("odd")->getValue(), 99'999);
}

TEST(Dictionary, AMemberWithoutAValueIsRefusedByName) {
    std::vector<std::string> errors;
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    dictionary->set("kept", make<Integer>(1));
    dictionary->set("empty", nullptr);
    setLogSink(previous);

    EXPECT_EQ(dictionary->count(), 1);
    EXPECT_EQ(std::distance(dictionary->begin(), dictionary->end()), 1);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("the dictionary's member 'empty' is given no value")));
}

TEST(Dictionary, ReadersOnSeveralThreadsShareOneThatNobodyWrites) {
    // Keys set again leave gaps behind, fewer than would be closed at once.
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    std::vector<std::string> expected;
    for (int key = 0; key < 1000; ++key) {
        dictionary->set(std::to_string(key), make<Integer>(key));
        if (key % 3 != 0) expected.push_back(std::to_string(key));
    }
    for (int key = 0; key < 1000; key += 3) {
        dictionary->set(std::to_string(key), make<Integer>(-key));
        expected.push_back(std::to_string(key));
    }
    const Dictionary& shared = *dictionary;
    const auto readKeys = [&shared] {
        std::vector<std::string> keys;
        for (const auto& [key, value] : shared) {
            keys.push_back(key);
        }
        return keys;
    };
    std::vector<std::vector<std::string>> seen(4);
    {
        std::vector<std::jthread> readers;
        for (std::vector<std::string>& keys : seen) {
            readers.emplace_back([&keys, &readKeys] { keys = readKeys(); });
        }
    }
    for (const std::vector<std::string>& keys : seen) {
        EXPECT_EQ(keys, expected);
    }
    EXPECT_EQ(std::prev(shared.end())->first, "999");
    EXPECT_EQ(shared.get<Integer>("999")->getValue(), -999);
}

/// The length of each line, in characters; false when the text is not valid UTF-8.
std::optional<std::vector<int>> LineLengths(std::string_view text) {
    std::vector<int> lengths(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const int extra = byte < 0x80 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
        if (extra < 0 || at + extra >= text.size()) return std::nullopt;
        for (int next = 1; next <= extra; ++next) {
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return std::nullopt;
        }
        // A line feed ends a paragraph, and a line separator a line that was wrapped.
        const bool endsLine = byte == '\n' || text.substr(at, extra + 1) == kLineSeparator;
        at += extra;
        if (endsLine) {
            lengths.push_back(0);
        } else {
            ++lengths.back();
        }
    }
    return lengths;
}

/// A text from outside, its limits, and what is shown of it.
struct LimitedText {
    std::string_view text;
    TextLimits limits;
    std::string_view shown;
};

void ExpectLimited(std::span<const LimitedText> cases) {
    for (const auto& [text, limits, shown] : cases) {
        EXPECT_EQ(limitText(text, limits), shown) << text;
    }
}

TEST(TextLimits, WrapsCutsAndCleansTextFromOutside) {
    const LimitedText cases[] = {
        {"One  <\n\nThree\n", {10, 40}, "One  <\n\nThree\n"},
        {"", {1, 5}, ""},
        {"Blue Sky", {1, 32}, "Blue Sky"},
        {"the quick brown fox", {3, 10}, "the quick\u2028brown fox"},
        {"the quick brown fox", {1, 10}, "the quick\u2026"},
        {"abcde fgh", {2, 5}, "abcde\u2028fgh"},
        // A word longer than a line goes on in the next, and is cut only where the lines run out.
        {"abcdefghijkl", {2, 5}, "abcde\u2028fghi\u2026"},
        {"abcdefghijkl mn", {3, 5}, "abcde\u2028fghij\u2028kl mn"},
        {"1\n2\n3\n", {2, 5}, "1\n2\u2026"},
        {"1\n2\n", {2, 5}, "1\n2\n"},
        {"Ann\nLee", {1, 32}, "Ann Lee"},
        {"a\r\nb\rc", {3, 5}, "a\nb\nc"},
        {"a\tb\x01\x7f\u0085\u200bc\x1b[2J", {1, 32}, "a b \u200bc[2J"},
        // The next line character ends a line, as the line separator does.
        {"Cid\u0085Dan", {1, 32}, "Cid Dan"},
        {"Cid\u0085Dan\u2028Eve", {3, 32}, "Cid\nDan\nEve"},
        // Never half a character: the cut falls before the last one that fits.
        {"\u00e9\u00e9\u00e9\u00e9", {1, 3}, "\u00e9\u00e9\u2026"},
        {"\U0001F600\U0001F600", {1, 1}, "\u2026"},
        {"\xff\xc3 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",
         {1, 40},
         "\ufffd\ufffd \ufffd\ufffd \ufffd\ufffd\ufffd \ufffd\ufffd\ufffd\ufffd"},
        {std::string_view("a\0b", 3), {1, 5}, "ab"},
    };
    ExpectLimited(cases);
}

/// How many characters a text has, each code point counted: a cluster of several stands for several letters.
int CharacterCount(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

TEST(TextLimits, CutsAndWrapsOnlyBetweenWholeLetters) {
    const std::string_view clusters[] = {
        "e\u0301\u0323",                               // a letter with two combining marks
        "\u0915\u093f",                                // a Devanagari consonant with its vowel sign
        "\u0915\u094d\u0937\u093f",                    // a conjunct, joined by a virama, with a vowel sign
        "\u1100\u1161\u11a8",                          // a Hangul syllable written as jamo
        "\uac00\u11a8",                                // a syllable with a trailing consonant after it
        "\u0d4e\u0d15",                                // a sign that clings to the letter after it
        "\u0e17\u0e35\u0e48",                          // a Thai letter with its vowel and tone marks
        "\U0001f468\u200d\U0001f469\u200d\U0001f467",  // emoji joined by zero-width joiners
        "\U0001f1eb\U0001f1f7",                        // a flag
        "\U0001f44b\U0001f3fd",                        // an emoji with its skin tone
        "\u2764\ufe0f",                                // an emoji chosen by a variation selector
        "\U0001f3f4\U000e0067\U000e0062\U000e0065\U000e006e\U000e0067\U000e007f",  // a flag spelled in tags
    };
    for (const std::string_view cluster : clusters) {
        const int length = CharacterCount(cluster);
        const std::string before(length, 'a');
        const std::string text = before + std::string(cluster) + "z";
        const std::string words = before + " " + std::string(cluster) + "z";
        // The cluster is one letter, however many characters it has: it fits whole, or not at all.
        EXPECT_EQ(limitText(text, {.lines = 1, .lineLength = length + 2}), text) << cluster << " counted";
        EXPECT_EQ(limitText(text, {.lines = 1, .lineLength = length + 1}), before + std::string(kEllipsis))
            << cluster << " cut";
        EXPECT_EQ(limitText(words, {.lines = 2, .lineLength = length + 1}),
                  before + std::string(kLineSeparator) + std::string(cluster) + "z")
            << cluster << " wrapped";
    }

    const LimitedText cases[] = {
        // Regional indicators pair off from the first of a row.
        {"\U0001f1eb\U0001f1f7\U0001f1e9\U0001f1ea\U0001f1ee\U0001f1f9",
         {3, 1},
         "\U0001f1eb\U0001f1f7\u2028\U0001f1e9\U0001f1ea\u2028\U0001f1ee\U0001f1f9"},
        // A joiner joins no letter to a pictograph, and a virama joins no vowel.
        {"ab\u200d\U0001f469c", {1, 3}, "ab\u200d\u2026"},
        {"\u0915\u094d\u0905b", {1, 2}, "\u0915\u094d\u2026"},
        // A mark after a space clings to it, so that space ends no line.
        {"ab \u0301cd", {2, 4}, "ab \u0301c\u2028d"},
    };
    ExpectLimited(cases);
}

/// The text, `count` times over.
std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int time = 0; time < count; ++time) {
        repeated += text;
    }
    return repeated;
}

TEST(TextLimits, ALetterOfTooManyCharactersLosesSomeOfThemAndNothingAfterIt) {
    // Letters that cling on past any that a script writes, of marks and of characters that are none, and then text.
    const std::string rest = " and the rest\nof the message";
    const struct {
        const char* letter;
        std::string text, shown;
    } cases[] = {
        {"marks", "ab c\u0301" + Repeated("\u0323", 40) + rest, "ab c\u0301" + Repeated("\u0323", 29) + rest},
        {"marks of class 0", "\u0e01" + Repeated("\u0e34", 40) + rest, "\u0e01" + Repeated("\u0e34", 30) + rest},
        {"a conjunct", Repeated("\u0915\u094d", 17) + "\u0915" + rest, Repeated("\u0915\u094d", 15) + "\u0915" + rest},
        {"joined emoji", "\U0001f468" + Repeated("\u200d\U0001f468", 20) + rest,
         "\U0001f468" + Repeated("\u200d\U0001f468", 15) + rest},
        {"jamo", Repeated("\u1100", 40) + rest, Repeated("\u1100", 31) + rest},
        // The letter that prepended signs cling to ends their letter, and is kept.
        {"prepended signs", Repeated("\u0d4e", 40) + "\u0d15" + rest, Repeated("\u0d4e", 30) + "\u0d15" + rest},
        {"tags", "\U0001f3f4" + Repeated("\U000e0067", 40) + "\U000e007f" + rest,
         "\U0001f3f4" + Repeated("\U000e0067", 29) + "\U000e007f" + rest},
        // Regional indicators pair off, and so make no long letter.
        {"flags", Repeated("\U0001f1eb", 41) + rest, Repeated("\U0001f1eb", 41) + rest},
    };
    for (const auto& [letter, text, shown] : cases) {
        EXPECT_EQ(limitText(text, {.lines = 10, .lineLength = 40}), shown) << letter;
    }
}

/// A text of which only the first bytes can be read: the pages after them are mapped unreadable.
class GuardedText {
public:
    GuardedText(std::string_view text, std::size_t readable) : m_size(text.size()) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const auto pages = [page](std::size_t bytes) { return (bytes + page - 1) / page * page; };
        m_mapped = pages(m_size);
        m_bytes =
            static_cast<char*>(mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        std::ranges::copy(text, m_bytes);
        mprotect(m_bytes + pages(readable), m_mapped - pages(readable), PROT_NONE);
    }
    ~GuardedText() { munmap(m_bytes, m_mapped); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    std::string_view view() const { return {m_bytes, m_size}; }

private:
    std::size_t m_size, m_mapped;
    char* m_bytes;
};

TEST(TextLimits, ReadsNoFurtherThanItsLinesNeedWhateverItsLettersAre) {
    // Room for ten letters reads 80 at most. Letters of two and three characters, after one of one or none, straddle
    // that bound; the text goes on for megabytes past the first page, which is all that may be read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::size_t kReadable = 4096;
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"a", "e\u0301"}, {"", "e\u0301\u0323"}, {"a", "e\u0301\u0323"}};
    for (const auto& [before, letter] : texts) {
        const GuardedText text(std::string(before) + Repeated(letter, 1 << 20), kReadable);
        EXPECT_EXIT((limitText(text.view(), {.lines = 1, .lineLength = 10}), std::_Exit(0)), testing::ExitedWithCode(0),
                    "")
            << before << letter;
    }
}

/// The characters of a text.
std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto [character, length] = decodeFirstUtf8(text);
        characters += character;
        text.remove_prefix(length);
    }
    return characters;
}

/// The lines of a text that has been limited, each without the ellipsis that ends it where it was cut.
std::vector<std::u32string> ShownLines(std::string_view text) {
    std::vector<std::u32string> lines(1);
    for (const char32_t character : Decode(text)) {
        if (character == U'\n' || character == U'\u2028') {
            lines.emplace_back();
        } else {
            lines.back() += character;
        }
    }
    for (std::u32string& line : lines) {
        if (line.ends_with(U'\u2026')) line.pop_back();
    }
    return lines;
}

TEST(TextLimits, NoLineEndsOnASignThatStacksTheConsonantAfterIt) {
    // Sentences of scripts whose signs stack the consonant after them under the one before (a coeng, a virama, a
    // sakot, a pangkon), cut and wrapped at every length, so that the end of a line falls at every place in them.
    const struct {
        const char* script;
        std::string_view text;
        /// What stacks the consonant after it, and so never ends a line.
        std::u32string_view stackers;
        /// Vowel signs that spacing as they are belong to the letter before them, and so never begin a line.
        std::u32string_view vowelSigns;
    } sentences[] = {
        {"Khmer",
         "ថ្ងៃនេះ "
         "ខ្ញុំ​ទៅ​ផ្សារ​ជាមួយ​ម្ដាយ​របស់​ខ្ញុ"
         "ំ",
         U"\u17d2", U""},
        {"Myanmar", "မန္တလေးမှ သင်္ဘောဖြင့် ကမ္ဘာကို လှည့်ပတ်ခဲ့သည်", U"\u1039", U"\u102c\u1038"},
        {"Tai Tham", "ᩃ᩶ᩣ᩠ᨶᨶᩣ ᩋᩢ᩠ᨠ᩠ᨡᩁᨵᨾ᩠ᨾ ᨲᩫ᩠ᩅᨾᩮᩬᩥᨦ", U"\u1a60", U"\u1a63"},
        {"Balinese", "ᬲ᭄ᬯᬲ᭄ᬢ᭄ᬬᬲ᭄ᬢᬸ", U"\u1b44", U""},
        {"Javanese", "ꦲꦏ꧀ꦱꦫꦗꦮ", U"\ua9c0", U""},
        {"Chakma", "𑄌𑄋𑄴𑄟𑄳𑄦", U"\U00011133", U""},
        {"Kannada", "ಕನ್ನಡ ಸಾಹಿತ್ಯ", U"\u0ccd", U""},
        {"Gurmukhi", "ਗੁਰਪ੍ਰੀਤ ਸਿੰਘ", U"\u0a4d", U""},
        {"Newa", "𑐳𑐶𑐡𑑂𑐢𑐵𑐩 𑐖𑑂𑐰𑐮𑐵", U"\U00011442", U""},
        {"Tamil", "ஸ்ரீ சுப்பிரமணிய பாரதி", U"\u0bcd", U""},
        {"Sinhala, joined", "ශ්‍රී ලංකා", U"\u0dca\u200d", U""},
        {"Devanagari", "क्षत्रिय राष्ट्र", U"\u094d", U""},
    };
    for (const auto& [script, text, stackers, vowelSigns] : sentences) {
        const int length = CharacterCount(text);
        for (int cap = 1; cap <= length; ++cap) {
            for (const int lines : {1, length}) {
                const std::string shown = limitText(text, {.lines = lines, .lineLength = cap});
                for (const std::u32string& line : ShownLines(shown)) {
                    if (line.empty()) continue;
                    EXPECT_EQ(stackers.find(line.back()), std::u32string_view::npos)
                        << script << " ends a line on its stacking sign: " << shown;
                    EXPECT_EQ(vowelSigns.find(line.front()), std::u32string_view::npos)
                        << script << " begins a line with a vowel sign: " << shown;
                }
            }
        }
    }
}

TEST(TextLimits, LinesBreakWhereAReaderOfTheScriptBreaksThem) {
    const LimitedText cases[] = {
        // Closing punctuation begins no line, and opening punctuation ends none.
        {"\u4e00\u4e8c\u4e09\u56db\uff01\u4e94", {3, 4}, "\u4e00\u4e8c\u4e09\u2028\u56db\uff01\u4e94"},
        {"\u4e00\u4e8c\u4e09\u56db\u3002\u4e94", {3, 4}, "\u4e00\u4e8c\u4e09\u2028\u56db\u3002\u4e94"},
        {"\u4e00\u4e8c\u4e09\u56db\u3001\u4e94", {3, 4}, "\u4e00\u4e8c\u4e09\u2028\u56db\u3001\u4e94"},
        {"\u4e00\u4e8c\u4e09\u300c\u56db\u4e94\u300d\u516d",
         {3, 4},
         "\u4e00\u4e8c\u4e09\u2028\u300c\u56db\u4e94\u300d\u2028\u516d"},
        // Korean breaks at its spaces, not between the syllables of a word.
        {"\uc0c8\ub85c\uc6b4 \ubc84\uc804\uc774 \ub098\uc654\uc2b5\ub2c8\ub2e4",
         {3, 6},
         "\uc0c8\ub85c\uc6b4\u2028\ubc84\uc804\uc774\u2028\ub098\uc654\uc2b5\ub2c8\ub2e4"},
        // The scripts written without spaces break between their words.
        {"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22\u0e07\u0e48\u0e32\u0e22\u0e19\u0e34\u0e14\u0e40\u0e14\u0e35\u0e22"
         "\u0e27",
         {3, 8},
         "\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22\u2028\u0e07\u0e48\u0e32\u0e22\u0e19\u0e34\u0e14\u2028"
         "\u0e40\u0e14\u0e35\u0e22\u0e27"},
        {"\u0e9e\u0eb2\u0eaa\u0eb2\u0ea5\u0eb2\u0ea7\u0e87\u0ec8\u0eb2\u0e8d\u0e94\u0eb2\u0e8d",
         {2, 8},
         "\u0e9e\u0eb2\u0eaa\u0eb2\u0ea5\u0eb2\u0ea7\u2028\u0e87\u0ec8\u0eb2\u0e8d\u0e94\u0eb2\u0e8d"},
        {"\u1781\u17d2\u1789\u17bb\u17c6\u1785\u1784\u17cb\u1791\u17c5\u179b\u17c1\u1784\u1795\u17d2\u1791\u17c7"
         "\u1798\u17b7\u178f\u17d2\u178f\u1797\u1780\u17d2\u178f\u17b7",
         {3, 4},
         "\u1781\u17d2\u1789\u17bb\u17c6\u1785\u1784\u17cb\u1791\u17c5\u2028\u179b\u17c1\u1784\u1795\u17d2\u1791"
         "\u17c7\u2028\u1798\u17b7\u178f\u17d2\u178f\u1797\u1780\u17d2\u178f\u17b7"},
        {"\u1000\u103b\u103d\u1014\u103a\u1010\u1031\u102c\u103a\u1011\u1019\u1004\u103a\u1038\u1005\u102c\u1038"
         "\u1015\u103c\u102e\u1038\u1015\u103c\u102e",
         {3, 4},
         "\u1000\u103b\u103d\u1014\u103a\u1010\u1031\u102c\u103a\u2028\u1011\u1019\u1004\u103a\u1038\u1005\u102c"
         "\u1038\u2028\u1015\u103c\u102e\u1038\u1015\u103c\u102e"},
    };
    ExpectLimited(cases);
}

TEST(TextLimits, LinesAreAsWideAsTheMeasureAllowsAndAWordWiderThanALineGoesOnInTheNext) {
    // Each byte as wide as another, and a line that wraps is asked about with the separator that ends it: a line fits
    // in 8.
    const LineFits fits = [](std::string_view line) {
        return line.size() <= 8 + (line.ends_with(kLineSeparator) ? kLineSeparator.size() : 0);
    };
    EXPECT_EQ(limitText("to be or not to be", {3, 40}, fits), "to be or\u2028not to\u2028be");
    EXPECT_EQ(limitText("Supercalifragilistic is long", {4, 40}, fits),
              "Supercal\u2028ifragili\u2028stic is\u2028long");
    // The ellipsis that ends the last line fits in it too.
    EXPECT_EQ(limitText("to be or not to be", {1, 40}, fits), "to be\u2026");
}

TEST(TextLimits, AWordLongerThanALineLosesNoLetterWhileThereAreLines) {
    const LimitedText cases[] = {
        // A word is broken only where it is longer than a whole line, after the last letter that fits, and what is
        // left of it shares its line with the words after it.
        {"abcdefghijkl", {3, 5}, "abcde\u2028fghij\u2028kl"},
        {"ab cdefghijkl mn", {4, 5}, "ab\u2028cdefg\u2028hijkl\u2028mn"},
        {"abcdefg hi", {2, 5}, "abcde\u2028fg hi"},
        // So is a run joined by no-break spaces.
        {"a\u00a0b\u00a0c\u00a0d\u00a0e", {2, 5}, "a\u00a0b\u00a0c\u2028\u00a0d\u00a0e"},
        // A paragraph of Balinese, which no dictionary breaks, goes on between its conjuncts.
        {"\u1b32\u1b44\u1b2f\u1b32\u1b44\u1b22\u1b44\u1b2c\u1b32\u1b44\u1b22\u1b38",
         {3, 1},
         "\u1b32\u1b44\u1b2f\u2028\u1b32\u1b44\u1b22\u1b44\u1b2c\u2028\u1b32\u1b44\u1b22\u1b38"},
        // A name keeps its one line, and is cut.
        {"abcdefghijkl", {1, 5}, "abcd\u2026"},
        // A soft hyphen stays at the end of the line that it breaks, where the label draws it.
        {"Donau\u00addampf", {2, 6}, "Donau\u00ad\u2028dampf"},
    };
    ExpectLimited(cases);
}

TEST(TextLimits, SpacesAtTheEndOfALineTakeNoRoom) {
    const LimitedText cases[] = {
        // Spaces of every kind where a line wraps are neither counted nor shown.
        {"abc\u2003\u2003 def", {2, 3}, "abc\u2028def"},
        {"\u4e00\u4e8c\u4e09\u3000\u56db\u4e94", {2, 3}, "\u4e00\u4e8c\u4e09\u2028\u56db\u4e94"},
        // The last line of a paragraph keeps those that are within its length, and loses those that are not.
        {"abc  ", {1, 10}, "abc  "},
        {"ab  \ncd", {2, 4}, "ab  \ncd"},
        {"abcd   ", {1, 5}, "abcd"},
    };
    ExpectLimited(cases);
}

TEST(TextLimits, AnEllipsisComesAfterTheDirectionControlsThatACutLeftOpenAreClosed) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain\u2026"},
        {"\u202eevil", "\u202eevil\u202c\u2026"},
        {"\u202a\u202bab\u202c", "\u202a\u202bab\u202c\u202c\u2026"},
        {"\u2066a\u202eb", "\u2066a\u202eb\u202c\u2069\u2026"},
        // A pop of an isolate closes the embeddings within it, and one of an embedding pops none past an isolate.
        {"\u202b\u2067a\u202d\u2069b", "\u202b\u2067a\u202d\u2069b\u202c\u2026"},
        {"\u2068a\u202c", "\u2068a\u202c\u2069\u2026"},
        {"\u2069\u202c\u2069a", "\u2069\u202c\u2069a\u2026"},
    };
    for (const auto& [text, ended] : cases) {
        EXPECT_EQ(endWithEllipsis(text), ended) << text;
    }
    // A name cut to its limits gets the same.
    EXPECT_EQ(limitText("\u202eabcdef", {.lines = 1, .lineLength = 4}), "\u202eab\u202c\u2026");
}

TEST(TextLimits, AnyTextEndsUpWithinItsLines) {
    std::string marks = "e", jamo, joined = "\U0001f468";
    for (int count = 0; count < 50'000; ++count) {
        marks += "\u0301";
        jamo += "\u1100";
        joined += "\u200d\U0001f468";
    }
    const std::string hostile[] = {std::string(200'000, 'W'),
                                   std::string(100'000, '\n'),
                                   std::string(50'000, '\xe2'),
                                   fmt::format("{:-^90000}", " a b "),
                                   marks,
                                   jamo,
                                   joined};
    constexpr TextLimits kLimits{.lines = 4, .lineLength = 30};
    for (const std::string& text : hostile) {
        const auto lengths = LineLengths(limitText(text, kLimits));
        ASSERT_TRUE(lengths) << text.substr(0, 10);
        EXPECT_LE(lengths->size(), 4u);
        EXPECT_THAT(*lengths, testing::Each(testing::Le(30)));
    }
}

TEST(TextLimits, EscapesForTheLogWhatCouldBreakForgeOrTurnALine) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain \u00e9t\u00e9 \U0001F600", "plain \u00e9t\u00e9 \U0001F600"},
        // What looks like an escape and is none.
        {"\\x1b \\u202e \\", R"(\\x1b \\u202e \\)"},
        {"a\r\nwarning: forged\t\x1b[2J\x7f", R"(a\r\nwarning: forged\t\x1b[2J\x7f)"},
        {std::string_view("nul\0byte", 8), R"(nul\x00byte)"},
        // C1 controls as raw bytes are no UTF-8; as UTF-8 they are still controls.
        {"\x9b"
         "31m \u009b31m \u0085",
         R"(\x9b31m \u009b31m \u0085)"},
        {"\u202egnp.exe \u2066x\u2069 \u202a\u2028\u2029", R"(\u202egnp.exe \u2066x\u2069 \u202a\u2028\u2029)"},
        {"\xff\xc0\xaf\xed\xa0\x80\xe2\x82", R"(\xff\xc0\xaf\xed\xa0\x80\xe2\x82)"},
    };
    for (const auto& [text, logged] : cases) {
        EXPECT_EQ(escapeForLog(text, 1024), logged) << text;
    }
    // The first and last of each run of format characters, which show nothing but join, hide or turn the text.
    const std::pair<std::string_view, std::string_view> formats[] = {
        {"\u00ad", R"(\u00ad)"},
        {"\u0600\u0605", R"(\u0600\u0605)"},
        {"\u061c", R"(\u061c)"},
        {"\u06dd\u070f", R"(\u06dd\u070f)"},
        {"\u0890\u0891", R"(\u0890\u0891)"},
        {"\u08e2\u180e", R"(\u08e2\u180e)"},
        {"\u200b\u200f", R"(\u200b\u200f)"},
        {"\u2060\u2064", R"(\u2060\u2064)"},
        {"\u206a\u206f", R"(\u206a\u206f)"},
        {"\ufeff", R"(\ufeff)"},
        {"\ufff9\ufffb", R"(\ufff9\ufffb)"},
        {"\U000110BD\U000110CD", R"(\U000110bd\U000110cd)"},
        {"\U00013430\U0001343F", R"(\U00013430\U0001343f)"},
        {"\U0001BCA0\U0001BCA3", R"(\U0001bca0\U0001bca3)"},
        {"\U0001D173\U0001D17A", R"(\U0001d173\U0001d17a)"},
        {"\U000E0001\U000E007F", R"(\U000e0001\U000e007f)"},
        // Their neighbours show, and stay.
        {"\u00ac\u2010\u2065\ufffc\U0001D172\U000E0100", "\u00ac\u2010\u2065\ufffc\U0001D172\U000E0100"},
        // The noncharacters, which a reader of the log may take as marks of its own, and their neighbours.
        {"\ufdd0\ufdef\ufffe\uffff", R"(\ufdd0\ufdef\ufffe\uffff)"},
        {"\U0001FFFE\U0001FFFF\U0008FFFE\U0010FFFF", R"(\U0001fffe\U0001ffff\U0008fffe\U0010ffff)"},
        {"\ufdcf\ufdf0\ufffd\U0001FFFD\U00020000", "\ufdcf\ufdf0\ufffd\U0001FFFD\U00020000"},
    };
    for (const auto& [text, logged] : formats) {
        EXPECT_EQ(escapeForLog(text, 1024), logged) << logged;
    }
    // The cut falls between escapes and characters, never inside one.
    EXPECT_EQ(escapeForLog("abc\x1b", 6), "abc");
    EXPECT_EQ(escapeForLog("ab\u00e9", 3), "ab");
    EXPECT_EQ(escapeForLog(std::string(5'000'000, '\x01'), 1024).size(), 1024u);
}

TEST(SecretMask, HidesEachSecretToTheFurthestEndOfAllThatOverlapOrTouchIt) {
    struct Case {
        std::string_view text;
        std::vector<std::string> secrets;
        std::string_view masked;
    };
    const Case cases[] = {
        {"token abc, then abcdef.", {"abc", "abcdef"}, "token ***, then ***."},
        {"x abcdef y", {"abc", "cdefg", "bcdef"}, "x *** y"},
        // A secret that starts inside one, or where it ends.
        {"aaaaa b", {"aa"}, "*** b"},
        {"ababab!", {"abab"}, "***!"},
        {"[onetwo]", {"one", "two"}, "[***]"},
        {"none here", {"absent", ""}, "none here"},
        {"aab", {"ab"}, "a***"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(hideOccurrences(each.text, each.secrets), each.masked) << each.text;
    }
}

/// Hides every byte that a secret covers the slow way: a run of such bytes, whose secrets overlap or touch, is one
/// mask.
std::string HiddenByteByByte(std::string_view text, const std::vector<std::string>& secrets) {
    std::vector<bool> isSecret(text.size(), false);
    for (const std::string& secret : secrets) {
        for (std::size_t at = 0; !secret.empty() && at + secret.size() <= text.size(); ++at) {
            if (text.substr(at, secret.size()) == secret)
                std::fill(isSecret.begin() + at, isSecret.begin() + at + secret.size(), true);
        }
    }
    std::string masked;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isSecret[at]) {
            masked += text[at];
        } else if (at == 0 || !isSecret[at - 1]) {
            masked += "***";
        }
    }
    return masked;
}

TEST(SecretMask, FindsAllItsSecretsInOneReadingAsASearchForEachAloneWould) {
    // Secrets of a small alphabet, so that they overlap, part and end one another in every way.
    seedRandom(7);
    const auto word = [](int most) {
        std::string text(1 + randomInt() % most, 'a');
        for (char& letter : text) {
            letter = static_cast<char>('a' + randomInt() % 3);
        }
        return text;
    };
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::string> secrets(1 + randomInt() % 5);
        std::ranges::generate(secrets, [&] { return word(6); });
        const std::string text = word(40);
        ASSERT_EQ(hideOccurrences(text, secrets), HiddenByteByByte(text, secrets))
            << text << " with " << testing::PrintToString(secrets);
    }
}

TEST(SecretMask, HoldsAtMostSixteenBytesForEachByteOfItsSecrets) {
    // Room for what each allocator adds: its rounding of a block, its header page of a large one.
    constexpr std::size_t kSlackBytes = 16 << 10;
    // Secrets that share nothing but their first bytes, as the forms of one token, so that nearly each byte is a node:
    // 64 make just under 2^17 nodes, and 40 about 82,000, for which an array grown by doubling would hold 2^17.
    for (const int count : {64, 40}) {
        seedRandom(11);
        std::vector<std::string> secrets(count, std::string(2048, 'x'));
        std::size_t bytes = 0;
        for (std::string& secret : secrets) {
            for (char& letter : secret | std::views::drop(2)) {
                letter = static_cast<char>(randomInt() % 256);
            }
            bytes += secret.size();
        }
        const std::size_t before = HeapBytes();
        const auto texts = std::make_unique<const SecretTexts>(secrets);
        EXPECT_LE(HeapBytes() - before, 16 * bytes + kSlackBytes) << count << " secrets";
        const std::string text = "a " + secrets[5] + " b";
        std::vector<SecretSearch> searches{texts->searchIn(text)};
        EXPECT_EQ(hideSecrets(text, searches), "a *** b");
    }
}

TEST(SecretMask, StopsAtItsLengthOnlyPastTheSecretThatItIsIn) {
    const std::string secret = "secret";
    const SecretTexts secrets({&secret, 1});
    std::vector<SecretSearch> searches{secrets.searchIn("12secret34")};
    EXPECT_EQ(hideSecrets("12secret34", searches, 4), "12***");
    std::vector<SecretSearch> none;
    EXPECT_EQ(hideSecrets("12secret34", none, 4), "12se");
}

TEST(Log, KeepsItsSecretsOutOfEveryLineAsGivenAndAsEscaped) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    addLogSecret("pa\\ss\n");
    log("1 pa\\ss\n 2 {} 3", escapeForLog("pa\\ss\n", 100));
    clearLogSecrets();
    log("pa\\ss");
    setLogSink(previous);
    EXPECT_THAT(lines, ElementsAre("1 *** 2 *** 3", "pa\\ss"));
}

TEST(Log, HidesThePasswordOfEveryAddressInEveryLineWhoeverWritesIt) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    log("Opening https://staff:S3cr3t-pw@web.example/");
    logWarning("next {}", escapeForLog(R"({"u":"https:\/\/ann:pwd@h","v":"https%3A%2F%2Fbo%3Apwd%40h"})", 200));
    // A mask longer than the password gives way at the end of the line.
    log("//u:p@h");
    setLogSink(previous);
    EXPECT_THAT(lines,
                ElementsAre("Opening https://staff:***@web.example/",
                            R"(next {"u":"https:\\/\\/ann:***@h","v":"https%3A%2F%2Fbo%3A***%40h"})", "//u:***"));
}

TEST(Log, KeepsTheSecretsInUseWhateverComesAndTheMostRecentOfTheRest) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto addOthers = [](int from, int to) {
        for (int other = from; other < to; ++other) {
            addLogSecret(fmt::format("other {:03}", other));
        }
    };
    const std::vector<std::string> held{"in use"};
    auto inUse = std::make_optional<LogSecretsInUse>(held);
    addLogSecret("first");
    addLogSecret("second");
    addOthers(0, 50);
    // Given again, it counts as the most recent.
    addLogSecret("first");
    addOthers(50, 70);
    log("in use, first, second, other 006, other 007");
    // Let go, what was in use is kept as the most recent.
    inUse.reset();
    addOthers(70, 71);
    log("in use, other 007");
    clearLogSecrets();
    setLogSink(previous);
    EXPECT_THAT(lines, ElementsAre("***, ***, second, other 006, ***", "***, other 007"));
}

TEST(Log, KeepsTheSecretsGivenTogetherAndLetsGoOfThemTogether) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // More forms than the log keeps groups, given together and then let go.
    std::vector<std::string> forms;
    for (int form = 0; form < 100; ++form) {
        forms.push_back(fmt::format("form {:03}", form));
    }
    std::optional<LogSecretsInUse>(std::in_place, forms).reset();
    for (int other = 0; other < 63; ++other) {
        addLogSecret(fmt::format("other {:03}", other));
    }
    log("form 000, form 099");
    addLogSecret("other 063");
    log("form 000, form 099, other 000");
    // Beyond their bytes, the oldest go first, though the most recent is kept whole however large.
    const std::string large(10'000, 'a'), larger(270'000, 'b');
    addLogSecret(large);
    addLogSecret(larger);
    log("{}, {}, other 063", large, larger);
    clearLogSecrets();
    setLogSink(previous);
    EXPECT_THAT(lines, ElementsAre("***, ***", "form 000, form 099, ***", large + ", ***, other 063"));
}

TEST(Log, MakesNoLineLongerThanItCameThoughASecretIsShorterThanItsMask) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    addLogSecret("\\");
    addLogSecret("x");
    const std::string escaped = escapeForLog(std::string(100, '\n'), 40);
    log("{}", escaped);
    log("xx\u00e9");
    clearLogSecrets();
    setLogSink(previous);
    // Each escape's backslash is hidden, and the line gives way at its end; the cut falls before a character, never in.
    std::string tenLineEnds;
    for (int lineEnd = 0; lineEnd < 10; ++lineEnd) {
        tenLineEnds += "***n";
    }
    EXPECT_THAT(lines, ElementsAre(tenLineEnds, "***"));
}

TEST(Random, DrawsWhatThePosixGeneratorDraws) {
    for (const std::uint32_t seed : {0u, 42u, 0xFFFFFFFFu}) {
        seedRandom(seed);
        srand48(seed);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(randomInt(), lrand48()) << "seed " << seed;
        }
    }
}

TEST(Transform, TurnsClockwiseAboutThePivotAndInverts) {
    const Transform placed = Transform::place({100, 50}, {10, 10}, {2, 2}, 90);
    const Point above = placed.apply(Point(10, 15));
    EXPECT_LT(above.distanceTo({110, 50}), 1e-4);
    EXPECT_LT(placed.inverse().apply(above).distanceTo({10, 15}), 1e-4);

    const Transform collapsed = Transform::place({}, {}, {0, 0}, 0);
    EXPECT_FALSE(Rect(0, 0, 10, 10).contains(collapsed.inverse().apply(Point())));
}

TEST(Encoding, DecodesGzipInBase64AndRefusesDamage) {
    const std::optional<std::string> compressed = decodeBase64("H4sIAAAAAAAAA0sqTUrKSS0GAEWIPDgHAAAA");
    ASSERT_TRUE(compressed);
    EXPECT_EQ(inflateGzip(*compressed), "bubbles");
    EXPECT_EQ(inflateGzip(compressed->substr(0, compressed->size() - 3)), std::nullopt);
    EXPECT_EQ(decodeBase64("not base64!"), std::nullopt);
}

TEST(Verify, LogsAFailureWithItsPlaceAndGoesOn) {
    std::vector<std::string> errors;
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_TRUE(verify(true, "holds"));
    EXPECT_FALSE(verify(false, "100% {broken}"));
    setLogSink(previous);
    EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("100% {broken}"), HasSubstr("CoreTest.cpp:"))));
}

}  // namespace
}  // namespace engine
