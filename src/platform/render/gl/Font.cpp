/*
 * Bakes the characters 32 to 255 of a font into one texture and sets text from it. load() must
 * succeed first: it fills the glyph table and the vertical metrics, all at bake size, and the
 * measuring and layout methods scale those by the asked height over the bake height. Text is
 * decoded to code points, split into lines by wrap(), measured by width(), and turned into quads
 * by layout(). fittedPixels() runs the same wrapping at trial sizes, so its answer agrees with
 * what layout() then draws.
 */
#include "platform/render/gl/Font.h"

#include "platform/core/DataLimits.h"
#include "platform/render/gl/TextureUpload.h"
#include "platform/ui/Text.h"

#include "stb_truetype.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

// Glyphs are baked this many pixels high and scaled (with mipmaps) to the size asked.
constexpr float kBakePixels = 64.0f;
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
// Empty texels between neighbouring glyphs, so that filtering does not blend one into the next.
constexpr int kPadding = 3;

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow: 110 one, 1110 two, 11110
        // three. A continuation byte in this place gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below cannot read
        // past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, then each following byte adds six. For C3 A9: 0xC3 &
        // 0x1F = 3, and (3 << 6) | 0x29 = 0xE9, which is é.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : U'?');
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Deleting the texture is a GL call, so the context must still be current here.
Font::~Font() {
    if (texture_) {
        gl::DeleteTextures(1, &texture_);
    }
}

bool Font::load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    std::optional<std::string> data = readDataFile(file, why);
    if (!data) {
        error = "font " + why;
        return false;
    }
    std::vector<unsigned char> ttf(data->begin(), data->end());
    stbtt_fontinfo info;
    // The empty check comes first because the calls after it read the font's header. info points
    // into ttf, which must therefore outlive the metric calls below.
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font " + file.string() + ": not a TrueType font";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight));
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, kPadding, nullptr)) {
        error = "font " + file.string() + ": no memory for the atlas";
        return false;
    }
    int fitted = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakePixels, static_cast<int>(kFirst),
                                     kCount, packed.data());
    // Ends the packing before the result is tested, so the context is released on failure too.
    stbtt_PackEnd(&pack);
    if (!fitted) {
        error = "font " + file.string() + ": glyphs do not fit the atlas";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The same scale the packer used for the glyphs, so the metrics and the glyph offsets share
    // one unit.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        glyphs_[static_cast<std::size_t>(i)] = {p.x0 / static_cast<float>(kAtlasWidth),
                                                p.y0 / static_cast<float>(kAtlasHeight),
                                                p.x1 / static_cast<float>(kAtlasWidth),
                                                p.y1 / static_cast<float>(kAtlasHeight),
                                                p.xoff,
                                                p.yoff,
                                                p.xoff2,
                                                p.yoff2,
                                                p.xadvance};
    }
    texture_ = uploadMipmapped(pixels.data(), kAtlasWidth, kAtlasHeight, 1);
    return true;
}

const Font::Glyph& Font::glyph(char32_t c) const {
    // Keeps the index inside the table; '?' itself is entry 63 - 32 = 31.
    if (c < kFirst || c >= kFirst + kCount) {
        c = U'?';
    }
    return glyphs_[static_cast<std::size_t>(c - kFirst)];
}

float Font::lineHeight(float pixels) const {
    // Descent is negative below the baseline, so subtracting it adds. Ascent 50, descent -14 and
    // gap 6 make 70 at bake size, and 35 for text 32 high.
    return (ascent_ - descent_ + lineGap_) * pixels / kBakePixels;
}

float Font::width(std::u32string_view line, float pixels) const {
    float w = 0.0f;
    for (char32_t c : line) {
        w += glyph(c).advance;
    }
    return w * pixels / kBakePixels;
}

// There is always at least one line: empty text gives one empty line, and a closing line break
// adds an empty line after it.
std::vector<std::u32string> Font::wrap(std::string_view utf8, float pixels, float maxWidth) const {
    std::vector<std::u32string> lines;
    std::u32string text = decodeUtf8(utf8);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        std::u32string paragraph =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // Greedy: take words while the line still fits; a lone long word stays whole.
        std::u32string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(U' ', i);
            std::u32string word = paragraph.substr(
                i, space == std::u32string::npos ? std::u32string::npos : space - i);
            // Spaces at the start of a paragraph vanish, since an empty line takes the next word
            // without one; repeated spaces between words are kept.
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (maxWidth > 0.0f && !line.empty() && width(candidate, pixels) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::u32string::npos) {
                break;
            }
            i = space + 1;
        }
        lines.push_back(line);
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

float Font::fittedPixels(std::string_view utf8, float pixels, float minPixels, Vec2 box) const {
    auto fits = [&](float px) {
        std::vector<std::u32string> lines = wrap(utf8, px, box.x);
        // The last line has no gap below it, so three lines count only two gaps.
        float height =
            lineHeight(px) * static_cast<float>(lines.size()) - lineGap_ * px / kBakePixels;
        if (height > box.y) {
            return false;
        }
        for (const std::u32string& line : lines) {
            // Wrapping leaves a word wider than the box whole, so the widths need their own check.
            if (width(line, px) > box.x) {
                return false;
            }
        }
        return true;
    };
    if (minPixels >= pixels || fits(pixels)) {
        return pixels;
    }
    // Halving the gap a few times lands within a tenth of a pixel of the best size.
    constexpr int kSteps = 8;
    // high is a size known not to fit, and low moves only to sizes that do. From 20 to 40 the
    // first try is 30, then 35 or 25; eight halvings leave a gap of 20 / 256, about 0.08.
    float low = minPixels, high = pixels;
    for (int i = 0; i < kSteps; ++i) {
        float mid = 0.5f * (low + high);
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

Vec2 Font::atlasPerPixel(float pixels) const {
    // Text 32 high is drawn at half the bake size, so one screen pixel spans two texels, 2 / 1024
    // of the atlas. The v part is negative because screen y grows upwards and v downwards.
    float bakeToScreen = pixels / kBakePixels;
    return {1.0f / (static_cast<float>(kAtlasWidth) * bakeToScreen),
            -1.0f / (static_cast<float>(kAtlasHeight) * bakeToScreen)};
}

void Font::layout(std::string_view utf8, float pixels, Vec4 rect, TextAlign align,
                  std::vector<GlyphQuad>& out) const {
    float scale = pixels / kBakePixels;
    std::vector<std::u32string> lines = wrap(utf8, pixels, rect.z);
    float step = lineHeight(pixels);
    float blockHeight = step * static_cast<float>(lines.size()) - lineGap_ * scale;
    // Half the block above the rectangle's middle: with y = 100, height 60 and a block of 40, the
    // top is 100 + 30 + 20 = 150.
    float top = rect.y + rect.w * 0.5f + blockHeight * 0.5f;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::u32string& line = lines[n];
        // The baseline and the line's start snap to whole pixels to keep the text crisp; the pen
        // then advances by fractions, so rounding errors do not add up along the line.
        float baseline = std::round(top - ascent_ * scale - step * static_cast<float>(n));
        float w = width(line, pixels);
        float pen = rect.x;
        if (align == TextAlign::Center) {
            pen = rect.x + (rect.z - w) * 0.5f;
        } else if (align == TextAlign::Right) {
            pen = rect.x + rect.z - w;
        }
        pen = std::round(pen);
        for (char32_t c : line) {
            const Glyph& g = glyph(c);
            float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
            // Glyph offsets run downwards from the baseline and the screen runs upwards, hence the
            // subtraction.
            float yTop = baseline - g.y0 * scale, yBottom = baseline - g.y1 * scale;
            out.push_back({x0, yBottom, x1, yTop, g.u0, g.v0, g.u1, g.v1});
            pen += g.advance * scale;
        }
    }
}

} // namespace engine
