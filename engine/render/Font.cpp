#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

constexpr int kRulerSize = 200;

struct FontLibrary {
    Json table;
    std::map<std::string, Font> fontsByFile;
};

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int widestLine(TTF_Font* face, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        int width = 0;
        TTF_SizeUTF8(face, line.c_str(), &width, nullptr);
        widest = std::max(widest, width);
    }
    return widest;
}

}  // namespace

Font* Font::named(std::string_view name) {
    auto& [table, fontsByFile] = immortal<FontLibrary>();
    if (!table) table = Json::load("fonts.json");

    const std::string file = table["names"][std::string(name).c_str()].asString(table.require("fallback").asString());
    if (file.empty()) return nullptr;
    if (const auto known = fontsByFile.find(file); known != fontsByFile.end()) return &known->second;

    const auto path = FileSystem::instance().locate(file);
    if (!path) return nullptr;

    Font font(*path);
    if (!font.m_ruler || !font.m_brush) {
        logError("{}: malformed font: {}", file, TTF_GetError());
        return nullptr;
    }
    return &fontsByFile.emplace(file, std::move(font)).first->second;
}

Font::Font(const std::filesystem::path& path) : m_ruler(open(path)), m_brush(open(path)) {}

Font::Face Font::open(const std::filesystem::path& path) {
    if (!TTF_WasInit()) TTF_Init();
    Face face(TTF_OpenFont(path.c_str(), kRulerSize), TTF_CloseFont);
    // Hinting would give each size proportions of its own.
    if (face) TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

Size Font::measure(std::string_view text, float fontSize) const {
    const auto lines = splitLines(text);
    const Size size(static_cast<float>(widestLine(m_ruler.get(), lines)),
                    static_cast<float>(TTF_FontHeight(m_ruler.get()) * std::ssize(lines)));
    return size * (fontSize / kRulerSize);
}

Image Font::paint(std::string_view text, int fontSize, int largestSide) {
    TTF_Font* face = m_brush.get();
    const auto lines = splitLines(text);
    std::int64_t width = 0, height = 0;
    for (int size = std::max(fontSize, 1);;) {
        TTF_SetFontSize(face, size);
        width = widestLine(face, lines);
        height = std::int64_t{TTF_FontHeight(face)} * std::ssize(lines);
        const std::int64_t longestSide = std::max(width, height);
        if (longestSide <= largestSide || size == 1) break;
        // Glyphs do not scale exactly with the size, so the next try is measured too.
        size = static_cast<int>(std::clamp<std::int64_t>(size * std::int64_t{largestSide} / longestSide, 1, size - 1));
    }

    const int lineHeight = TTF_FontHeight(face);
    Image image(static_cast<int>(std::min<std::int64_t>(width, largestSide)),
                static_cast<int>(std::min<std::int64_t>(height, largestSide)));
    int top = 0;
    for (const std::string& line : lines) {
        if (top >= image.getHeight()) break;
        if (const auto painted = Image::takeSurface(TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255}))) {
            image.paste(*painted, (image.getWidth() - painted->getWidth()) / 2, top);
        }
        top += lineHeight;
    }
    return image;
}

}  // namespace engine
