#pragma once
// A TTF font baked once into a glyph atlas (Latin-1: the game's Portuguese and English texts),
// laid out in pixels with the origin at the bottom left. Missing glyphs draw as '?'.
#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign;

// One glyph set in a rectangle: its corners on the screen, in pixels (y upwards), and in the
// atlas (0..1, v downwards).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False with `error` set when the file is missing or not a font.
    bool load(const std::filesystem::path& file, std::string& error);
    bool valid() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }

    // Lines of `text` at `pixels` high, broken at spaces to fit `maxWidth` (0 = no limit) and
    // at line breaks.
    std::vector<std::u32string> wrap(std::string_view utf8, float pixels, float maxWidth) const;
    float width(std::u32string_view line, float pixels) const;
    float lineHeight(float pixels) const;
    // Appends one quad per glyph for `text` set in the rectangle (x, y, w, h), centred
    // vertically and aligned across.
    void layout(std::string_view utf8, float pixels, Vec4 rect, TextAlign align,
                std::vector<GlyphQuad>& out) const;
    // How far across the atlas (u, and v downwards) one screen pixel of text `pixels` high
    // reaches: a glyph's quad maps the screen to the atlas by this.
    Vec2 atlasPerPixel(float pixels) const;
    // The largest height from `minPixels` to `pixels` at which `text`, wrapped to the width of
    // `box`, fits inside it; `minPixels` when even that does not fit.
    float fittedPixels(std::string_view utf8, float pixels, float minPixels, Vec2 box) const;

private:
    struct Glyph {
        float u0, v0, u1, v1; // in the atlas, 0..1
        float x0, y0, x1, y1; // offsets from the pen at bake size, y downwards
        float advance;        // at bake size
    };
    const Glyph& glyph(char32_t c) const;

    static constexpr char32_t kFirst = 32;
    static constexpr int kCount = 224;
    std::array<Glyph, kCount> glyphs_{};
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f; // at bake size
    GLuint texture_ = 0;
};

// Code points of UTF-8 text; a malformed byte becomes '?'.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
