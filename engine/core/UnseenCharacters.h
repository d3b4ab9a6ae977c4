#pragma once

// The characters that are never seen as themselves, for the log that must show them and the labels that must hide them.
namespace engine {

/// A format character of Unicode 15.0 (general category Cf): invisible, or a sign that clings to the digits after it,
/// yet it joins, turns or hides the text around it. The tags run over the whole of their block.
bool isFormatCharacter(char32_t character);

/// A character that is drawn as nothing, which HarfBuzz hides and no face needs a glyph for: the invisible format
/// characters, and the joiners and variation selectors that only change the letter before them.
bool isNeverDrawn(char32_t character);

}  // namespace engine
