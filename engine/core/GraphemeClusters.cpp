/*
 * Decides whether a character begins a new cluster by sorting it into a kind and testing that kind
 * against what came before. The breaker carries the previous kind, the row of regional indicators
 * and the progress of a pictograph sequence and of a conjunct from call to call, so characters
 * must come in text order, with a fresh breaker for each text.
 */
#include "engine/core/GraphemeClusters.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "engine/core/GraphemeBreaks.h"

namespace engine {
namespace {

using grapheme::Break;

/// What a character is to the rules that find where a grapheme cluster ends.
Break breakOf(char32_t character) {
    // Each stretch of 28 begins with the syllable that has no trailing consonant: 0xAC00 is LV,
    // 0xAC01 to 0xAC1B are LVT.
    constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3, kSyllablesOfOneVowel = 28;
    if (character >= kFirstSyllable && character <= kLastSyllable)
        return (character - kFirstSyllable) % kSyllablesOfOneVowel == 0 ? Break::LV : Break::LVT;
    // The runs must be ascending and disjoint: this finds the first one ending at or after the
    // character, which may still begin beyond it, leaving the character as Other.
    const auto run = std::ranges::lower_bound(grapheme::kBreakRuns, character, {}, &grapheme::BreakRun::last);
    return run != std::end(grapheme::kBreakRuns) && run->first <= character ? run->kind : Break::Other;
}

}  // namespace

bool ClusterBreaker::startsCluster(char32_t character) {
    const Break kind = breakOf(character);
    // Asked before the state below moves on, since the rules weigh the new kind against what
    // precedes it.
    const bool starts = breaksBefore(kind);
    m_regionalIndicators = kind == Break::RegionalIndicator ? m_regionalIndicators + 1 : 0;
    m_pictograph = followPictograph(kind);
    m_conjunct = followConjunct(kind);
    m_previous = kind;
    return starts;
}

bool ClusterBreaker::breaksBefore(Break next) const {
    using enum Break;
    const auto isAny = [](Break kind, std::initializer_list<Break> kinds) {
        return std::ranges::find(kinds, kind) != kinds.end();
    };
    // Tested first, so that even a mark begins a cluster after a Control or at the start of the
    // text.
    if (m_previous == Control || next == Control) return true;
    if (m_previous == L && isAny(next, {L, V, LV, LVT})) return false;
    if (isAny(m_previous, {LV, V}) && isAny(next, {V, T})) return false;
    if (isAny(m_previous, {LVT, T}) && next == T) return false;
    if (isAny(next, {Extend, Zwj, Linker, SpacingMark}) || m_previous == Prepend) return false;
    if (isAny(next, {Consonant, StackingConsonant}) && m_conjunct == Conjunct::AfterVirama) return false;
    if (next == Pictographic && m_pictograph == Pictograph::Joined) return false;
    // Regional indicators pair off from the first of a row.
    return !(next == RegionalIndicator && m_regionalIndicators % 2 == 1);
}

ClusterBreaker::Pictograph ClusterBreaker::followPictograph(Break kind) const {
    if (kind == Break::Pictographic) return Pictograph::Seen;
    const bool clings = kind == Break::Extend || kind == Break::Linker;
    if (m_pictograph == Pictograph::Seen && clings) return Pictograph::Seen;
    if (m_pictograph == Pictograph::Seen && kind == Break::Zwj) return Pictograph::Joined;
    return Pictograph::None;
}

ClusterBreaker::Conjunct ClusterBreaker::followConjunct(Break kind) const {
    if (kind == Break::Consonant) return Conjunct::AfterConsonant;
    if (kind == Break::StackingConsonant) return Conjunct::AfterVirama;
    // A stacking sign or mark with no consonant before it begins no conjunct.
    if (m_conjunct == Conjunct::None) return Conjunct::None;
    if (kind == Break::Linker) return Conjunct::AfterVirama;
    // A spacing vowel sign may stand before the sign that stacks, as the Tai Tham AA before the sakot.
    return kind == Break::Extend || kind == Break::Zwj || kind == Break::SpacingMark ? m_conjunct : Conjunct::None;
}

}  // namespace engine
