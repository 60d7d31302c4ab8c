#pragma once
// Draws the widgets of every active Canvas over the 3D scene, canvases by sort order and the
// widgets of each in scene order: images and buttons as (rounded) rectangles or sprites with
// partial fills, sliders as a background and a fill, toggles as switches, text with the font.
#include "platform/core/Math.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/UiView.h"

#include <filesystem>
#include <vector>

namespace engine {

class Engine;
class Image;
class Slider;
class Text;
class Toggle;
class Widget;
struct Rect;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Fonts come from <assets>/Fonts; a missing font is reported and text is not drawn.
    bool init(bool gles, const std::filesystem::path& assetsDir);
    // Texts outside every canvas are labels in the world (a goal's number): drawn where the
    // camera of `viewProj` sees their object, when one is given.
    void render(Engine& engine, IVec2 screen, const Mat4* viewProj = nullptr);
    // Draws issued by the last render.
    int drawCalls() const { return drawCalls_; }

    // How `text` is drawn in the rectangle `r` at the canvas scale `scale`.
    DrawnText drawnText(const Text& text, const Rect& r, float scale) const;
    // The labels in the world drawn by the last render.
    const std::vector<DrawnLabel>& drawnLabels() const { return labels_; }

private:
    void drawWidget(Widget& widget, Vec2 screen);
    void drawWorldLabels(Engine& engine, Vec2 screen, const Mat4& viewProj);
    void drawImage(const Image& image, const Rect& r, float scale, Vec4 color);
    void drawSlider(const Slider& slider, const Rect& r);
    void drawToggle(const Toggle& toggle, const Rect& r);
    // A padlock `size` pixels high in the middle of `area`.
    void drawPadlock(const Rect& area, float size);
    void drawText(const Text& text, const Rect& r, float scale);
    const Font& fontOf(const Text& text) const;
    // The font height in pixels `text` is drawn at in `r`: its size, or smaller to fit.
    float pixelsFor(const Text& text, const Rect& r, float scale) const;
    // One rounded rectangle, optionally textured, clipped to `clip` (x0, y0, x1, y1) and to a
    // clockwise sweep from the top of `radial` (negative = whole).
    void drawRect(const Rect& r, Vec4 color, float radius, GLuint texture, Vec4 clip,
                  float radial = -1.0f);

    ShaderProgram program_;
    ShaderProgram textProgram_;
    Font regular_;
    Font bold_;
    TextureCache textures_;
    // One white texel, bound for plain shapes: the sampler always reads a colour texture, never
    // what the 3D pass left bound (its shadow map, which WebGL refuses to draw with).
    GLuint white_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint textVao_ = 0;
    GLuint textBuffer_ = 0;
    std::vector<GlyphQuad> glyphs_;
    std::vector<float> vertices_;
    std::vector<DrawnLabel> labels_;
    int drawCalls_ = 0;
};

} // namespace engine
