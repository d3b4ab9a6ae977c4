#pragma once

#include <cstdint>

namespace engine {
namespace grapheme {

/// What a character is to the rules that find where a grapheme cluster ends. The table of each character's kind,
/// `kBreakRuns`, is made from Unicode's data files at each build (tools/make_grapheme_breaks.py).
enum class Break : std::uint8_t {
    Other,
    /// Stands alone, as a line end does.
    Control,
    /// Clings to what comes before it: the combining marks, the variation selectors, the skin tones, the tags.
    Extend,
    /// The zero-width joiner, which joins two pictographs.
    Zwj,
    /// Half of a flag.
    RegionalIndicator,
    /// Clings to what follows it.
    Prepend,
    SpacingMark,
    /// The leading consonants, vowels and trailing consonants of Hangul written as jamo.
    L,
    V,
    T,
    /// The Hangul syllables without and with a trailing consonant, which the runs leave out.
    LV,
    LVT,
    Pictographic,
    /// A consonant that a virama or another stacking sign joins into a conjunct with the one before it.
    Consonant,
    /// A sign that stacks the consonant after it under the one before (a virama, the Khmer coeng, the Myanmar virama,
    /// the Tai Tham sakot and the like), which clings to what comes before it as an Extend does.
    Linker,
    /// A consonant that stacks the one after it by itself, as a consonant with a stacking sign does.
    StackingConsonant,
};

struct BreakRun {
    char32_t first, last;
    Break kind;
};

}  // namespace grapheme

/// Finds, one character at a time, where the grapheme clusters of a text begin: the characters that a reader sees as
/// one letter (a letter with its marks, a Hangul syllable written as jamo, a conjunct of consonants stacked by a virama
/// or another stacking sign, in every script that has one, an emoji with its skin tone or joined to others, a flag)
/// and that a line must never part. Every cut of a text keeps to these clusters.
class ClusterBreaker {
public:
    /// Takes the text's next character, and says whether a cluster begins with it.
    bool startsCluster(char32_t character);

private:
    enum class Pictograph { None, Seen, Joined };
    enum class Conjunct { None, AfterConsonant, AfterVirama };

    bool breaksBefore(grapheme::Break next) const;
    /// How far a sequence of pictographs joined by zero-width joiners has come with this character.
    Pictograph followPictograph(grapheme::Break kind) const;
    /// How far a conjunct has come with this character: a consonant that follows a stacking sign joins it.
    Conjunct followConjunct(grapheme::Break kind) const;

    /// Nothing clings to the start of the text.
    grapheme::Break m_previous = grapheme::Break::Control;
    /// How many regional indicators in a row end here.
    int m_regionalIndicators = 0;
    Pictograph m_pictograph = Pictograph::None;
    Conjunct m_conjunct = Conjunct::None;
};

}  // namespace engine
