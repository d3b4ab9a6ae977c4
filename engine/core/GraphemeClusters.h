#pragma once

#include "engine/core/GraphemeBreaks.h"

namespace engine {

/// Finds, one character at a time, where the grapheme clusters of a text begin: the characters that a reader sees as
/// one letter (a letter with its marks, a Hangul syllable written as jamo, a conjunct of consonants joined by a virama,
/// an emoji with its skin tone or joined to others, a flag) and that a line must never part.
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
    /// How far a conjunct has come with this character: a consonant that follows a virama joins it.
    Conjunct followConjunct(grapheme::Break kind) const;

    /// Nothing clings to the start of the text.
    grapheme::Break m_previous = grapheme::Break::Control;
    /// How many regional indicators in a row end here.
    int m_regionalIndicators = 0;
    Pictograph m_pictograph = Pictograph::None;
    Conjunct m_conjunct = Conjunct::None;
};

}  // namespace engine
