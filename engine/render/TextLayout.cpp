#include "engine/render/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "engine/core/GraphemeClusters.h"
#include "engine/core/LineBreaks.h"
#include "engine/core/UnseenCharacters.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

/// Below this, no character turns a line from right to left, and the bidirectional algorithm is skipped.
constexpr char32_t kFirstRightToLeft = 0x0590;
/// Ends a line within a paragraph, as wrapping does.
constexpr char32_t kLineSeparator = kLineSeparatorCharacter;
/// Shows where a word may break, and is drawn as a hyphen only where a line breaks at it.
constexpr char32_t kSoftHyphen = 0x00AD;

struct Character {
    char32_t code = 0;
    std::size_t start = 0;
    FriBidiLevel level = 0;
};

/// Characters, one for each malformed byte.
std::vector<Character> decode(std::string_view text) {
    std::vector<Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = decodeFirstUtf8(text.substr(at));
        characters.push_back({code, at});
        at += length;
    }
    return characters;
}

hb_unicode_funcs_t* unicode() {
    static hb_unicode_funcs_t* const funcs = hb_unicode_funcs_get_default();
    return funcs;
}

bool isNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

/// A letter and what goes with it, which one face draws.
struct Cluster {
    std::size_t first = 0;
    std::size_t end = 0;
    /// The face that draws the whole of the word that the letter is in, where one does.
    FontFace* faceOfWord = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
};

std::vector<Cluster> findClusters(const std::vector<Character>& characters) {
    std::vector<Cluster> clusters;
    ClusterBreaker breaker;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (breaker.startsCluster(characters[i].code) || clusters.empty()) {
            clusters.push_back({i, i + 1});
        } else {
            clusters.back().end = i + 1;
        }
    }
    return clusters;
}

/// A face has a cluster when it has each of its visible characters, or the letter that they make composed.
bool hasCluster(FontFace& face, std::span<const Character> cluster) {
    hb_codepoint_t composed = cluster[0].code;
    bool composes = true;
    bool hasAll = true;
    for (const Character& character : cluster) {
        if (isNeverDrawn(character.code)) continue;
        hasAll = hasAll && face.has(character.code);
        if (&character != &cluster[0]) {
            composes = composes && hb_unicode_compose(unicode(), composed, character.code, &composed);
        }
    }
    return hasAll || (composes && face.has(composed));
}

/// Spaces and the ellipsis belong to no script: an emoji face's are an em wide, and a CJK face's ellipsis is centred.
bool isSpaceOrEllipsis(std::span<const Character> cluster) {
    constexpr char32_t kEllipsis = 0x2026;
    return cluster.size() == 1 &&
           (cluster[0].code == kEllipsis ||
            hb_unicode_general_category(unicode(), cluster[0].code) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR);
}

/// The form that a character asks for with the variation selector after it: a character that is text by default
/// asks for its emoji with U+FE0F, and an emoji for its text form with U+FE0E.
enum class Presentation { AsItIs, Emoji, Text };

Presentation findPresentation(std::span<const Character> cluster) {
    constexpr char32_t kTextSelector = 0xFE0E, kEmojiSelector = 0xFE0F;
    if (cluster.size() < 2) return Presentation::AsItIs;
    if (cluster[1].code == kEmojiSelector) return Presentation::Emoji;
    return cluster[1].code == kTextSelector ? Presentation::Text : Presentation::AsItIs;
}

/// A character that asks for a form is drawn in the first face of that form that has it: in colour for its emoji, and
/// plain for its text. None where no face has it in that form.
FontFace* findFaceOfForm(std::span<const Character> cluster, std::span<FontFace* const> faces) {
    const Presentation asked = findPresentation(cluster);
    if (asked == Presentation::AsItIs) return nullptr;
    const auto drawsIt = [&](FontFace* face) {
        return face->isInColour() == (asked == Presentation::Emoji) && hasCluster(*face, cluster);
    };
    const auto face = std::ranges::find_if(faces, drawsIt);
    return face != faces.end() ? *face : nullptr;
}

/// Spaces and the ellipsis are drawn in the own face, the first, where it has them. Other punctuation stays in the
/// face of the letters before it, where it has it, so that runs stay whole; so do spaces that the own face lacks. A
/// letter is drawn in the face of its word where one face has the whole word.
FontFace* chooseFace(std::span<const Character> cluster, bool neutral, FontFace* previous, FontFace* ofWord,
                     std::span<FontFace* const> faces) {
    if (previous && std::ranges::all_of(cluster, [](const Character& c) { return isNeverDrawn(c.code); })) {
        return previous;
    }
    if (FontFace* face = findFaceOfForm(cluster, faces)) return face;
    if (ofWord) return ofWord;
    if (isSpaceOrEllipsis(cluster) && faces[0]->has(cluster[0].code)) return faces[0];
    if (neutral && previous && hasCluster(*previous, cluster)) return previous;
    for (FontFace* face : faces) {
        if (hasCluster(*face, cluster)) return face;
    }
    for (FontFace* face : faces) {
        if (face->has(cluster[0].code)) return face;
    }
    return faces[0];
}

/// Spaces, punctuation and digits take the script of the letters before them, or else of those after them.
void resolveScripts(std::vector<Cluster>& clusters, const std::vector<Character>& characters) {
    hb_script_t last = HB_SCRIPT_COMMON;
    for (Cluster& cluster : clusters) {
        const hb_script_t own = hb_unicode_script(unicode(), characters[cluster.first].code);
        cluster.script = isNeutralScript(own) ? last : own;
        last = cluster.script;
    }
    for (auto cluster = clusters.rbegin(); cluster != clusters.rend(); ++cluster) {
        if (isNeutralScript(cluster->script)) cluster->script = last;
        last = cluster->script;
    }
}

std::span<const Character> membersOf(const Cluster& cluster, const std::vector<Character>& characters) {
    return {characters.data() + cluster.first, cluster.end - cluster.first};
}

/// Gives the letters of each word, those of one script that stand together, the first face that has the whole word,
/// where one has it: a face that has a few letters of a script, as Quicksand has the Greek π, then draws none of a word
/// that another face draws whole, and the word keeps one face.
void findFacesOfWords(std::vector<Cluster>& clusters, const std::vector<Character>& characters,
                      std::span<FontFace* const> faces) {
    const auto isLetter = [&](const Cluster& cluster) {
        return !isNeutralScript(hb_unicode_script(unicode(), characters[cluster.first].code));
    };
    for (std::size_t first = 0; first < clusters.size();) {
        std::size_t end = first;
        while (end < clusters.size() && isLetter(clusters[end]) && clusters[end].script == clusters[first].script)
            ++end;
        const std::span<Cluster> word(clusters.data() + first, end - first);
        const auto hasWord = [&](FontFace* face) {
            return std::ranges::all_of(
                word, [&](const Cluster& letter) { return hasCluster(*face, membersOf(letter, characters)); });
        };
        const auto face = word.empty() ? faces.end() : std::ranges::find_if(faces, hasWord);
        for (Cluster& letter : word) {
            letter.faceOfWord = face != faces.end() ? *face : nullptr;
        }
        first = std::max(end, first + 1);
    }
}

/// The levels of a paragraph's characters as the bidirectional algorithm resolves them before its lines are broken,
/// with the paragraph's direction found from its first letter that has one; the paragraph's own level.
FriBidiLevel findLevels(std::vector<Character>& characters) {
    if (std::ranges::none_of(characters, [](const Character& c) { return c.code >= kFirstRightToLeft; })) return 0;

    const auto count = static_cast<FriBidiStrIndex>(characters.size());
    std::vector<FriBidiChar> codes(characters.size());
    std::ranges::transform(characters, codes.begin(), &Character::code);
    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    std::vector<FriBidiLevel> levels(characters.size());
    fribidi_get_bidi_types(codes.data(), count, types.data());
    fribidi_get_bracket_types(codes.data(), count, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()) == 0) {
        return 0;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        characters[i].level = levels[i];
    }
    return FRIBIDI_DIR_TO_LEVEL(direction);
}

/// Once a paragraph is broken into lines, the spaces and the controls of direction at the end of each line go back to
/// the paragraph's level, so that they stand at its end and not among the last words.
void resetLineEnd(std::span<Character> line, FriBidiLevel paragraph) {
    for (auto character = line.rbegin(); character != line.rend(); ++character) {
        const FriBidiCharType type = fribidi_get_bidi_type(character->code);
        const bool resets = FRIBIDI_IS_SPACE(type) || FRIBIDI_IS_EXPLICIT_OR_BN(type) || FRIBIDI_IS_ISOLATE(type);
        if (!resets) return;
        character->level = paragraph;
    }
}

std::string scriptName(hb_script_t script) {
    std::array<char, 4> tag{};
    hb_tag_to_string(hb_script_to_iso15924_tag(script), tag.data());
    return {tag.begin(), tag.end()};
}

/// From the highest level down to the lowest odd one, each stretch of runs at that level or above is turned round.
void orderForDrawing(std::vector<LaidOutRun>& runs, const std::vector<FriBidiLevel>& levels) {
    if (runs.empty()) return;
    const FriBidiLevel highest = *std::ranges::max_element(levels);
    const FriBidiLevel lowestOdd = *std::ranges::min_element(levels) | 1;
    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && levels[order[end]] >= level)
                ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    std::vector<LaidOutRun> ordered;
    for (const std::size_t i : order) {
        ordered.push_back(std::move(runs[i]));
    }
    runs = std::move(ordered);
}

/// The hyphen that a soft hyphen draws where its line breaks, after the run that it ends: U+2010 or else "-", in that
/// run's face where it has either, and else in the own face.
LaidOutRun makeHyphen(const LaidOutRun& ended, std::size_t start, std::span<FontFace* const> faces) {
    constexpr std::pair<char32_t, std::string_view> kHyphens[] = {{0x2010, "\u2010"}, {U'-', "-"}};
    for (FontFace* face : {ended.face, faces[0]}) {
        for (const auto& [hyphen, text] : kHyphens) {
            if (face->has(hyphen)) return {face, {text, ended.run.script, ended.run.rightToLeft}, start};
        }
    }
    return {faces[0], {"-", ended.run.script, ended.run.rightToLeft}, start};
}

/// The runs of one line of a paragraph, whose characters have their levels; their starts are in bytes from the
/// line's. A line that ends with a soft hyphen where wrapping broke it ends with a hyphen, at the paragraph's level.
std::vector<LaidOutRun> layOutRuns(std::string_view line, const std::vector<Character>& characters,
                                   std::span<FontFace* const> faces, bool endsWithHyphen = false) {
    std::vector<Cluster> clusters = findClusters(characters);
    resolveScripts(clusters, characters);
    findFacesOfWords(clusters, characters, faces);

    std::vector<LaidOutRun> runs;
    std::vector<FriBidiLevel> levels;
    FontFace* previous = nullptr;
    for (const Cluster& cluster : clusters) {
        const std::span<const Character> members = membersOf(cluster, characters);
        const bool neutral = isNeutralScript(hb_unicode_script(unicode(), members[0].code));
        FontFace* face = chooseFace(members, neutral, previous, cluster.faceOfWord, faces);
        previous = face;

        const FriBidiLevel level = members[0].level;
        const std::string script = scriptName(cluster.script);
        const std::size_t start = members[0].start;
        const std::size_t end = cluster.end < characters.size() ? characters[cluster.end].start : line.size();
        if (!runs.empty() && runs.back().face == face && levels.back() == level && runs.back().run.script == script) {
            runs.back().run.text = line.substr(runs.back().start, end - runs.back().start);
            continue;
        }
        runs.push_back({face, {line.substr(start, end - start), script, (level & 1) != 0}, start});
        levels.push_back(level);
    }
    if (endsWithHyphen && !runs.empty()) {
        runs.push_back(makeHyphen(runs.back(), line.size(), faces));
        levels.push_back(characters.back().level);
    }
    orderForDrawing(runs, levels);
    return runs;
}

}  // namespace

std::vector<LaidOutRun> layOutLine(std::string_view line, std::span<FontFace* const> faces) {
    std::vector<Character> characters = decode(line);
    resetLineEnd(characters, findLevels(characters));
    return layOutRuns(line, characters, faces);
}

std::vector<std::vector<LaidOutRun>> layOutParagraph(std::string_view paragraph, std::span<FontFace* const> faces) {
    std::vector<Character> characters = decode(paragraph);
    const FriBidiLevel level = findLevels(characters);
    std::vector<std::vector<LaidOutRun>> lines;
    for (std::size_t first = 0;;) {
        std::size_t end = first;
        while (end < characters.size() && characters[end].code != kLineSeparator)
            ++end;
        // The spaces that hang at the end of a line take no room, and so are not laid out.
        std::size_t shown = end;
        while (shown > first && isHangingSpace(characters[shown - 1].code))
            --shown;
        const bool isWrapped = end < characters.size();
        const bool endsWithHyphen = isWrapped && shown > first && characters[shown - 1].code == kSoftHyphen;
        const std::size_t start = first < characters.size() ? characters[first].start : paragraph.size();
        const std::size_t stop = shown < characters.size() ? characters[shown].start : paragraph.size();
        std::vector<Character> line(characters.begin() + static_cast<std::ptrdiff_t>(first),
                                    characters.begin() + static_cast<std::ptrdiff_t>(shown));
        for (Character& character : line) {
            character.start -= start;
        }
        resetLineEnd(line, level);
        lines.push_back(layOutRuns(paragraph.substr(start, stop - start), line, faces, endsWithHyphen));
        if (end == characters.size()) return lines;
        first = end + 1;
    }
}

std::vector<std::size_t> findClusterStarts(std::string_view line, std::span<const LaidOutRun> runs) {
    std::set<std::size_t> letters;
    ClusterBreaker breaker;
    for (const Character& character : decode(line)) {
        if (breaker.startsCluster(character.code)) letters.insert(character.start);
    }
    // HarfBuzz may start a cluster inside a letter that it does not know as one, such as a conjunct that the face
    // draws as separate glyphs, and the breaker inside a ligature: a cut must suit both.
    std::set<std::size_t> starts{0};
    for (const LaidOutRun& run : runs) {
        for (const std::size_t start : run.face->shape(run.run).clusterStarts) {
            if (letters.contains(run.start + start)) starts.insert(run.start + start);
        }
    }
    return {starts.begin(), starts.end()};
}

}  // namespace engine
