/*
 * Turns widgets and world labels into blended triangles, with one program for shapes and another
 * for text. render() does nothing until the widget program is built; it sets the shared GL state,
 * draws the labels, then hands each widget to the method for its type. Shapes all end in
 * drawRect(), one draw each, which relies on the widget program, vao_ and buffer_ being current.
 * drawText() batches a whole text into one draw with its own program and buffer, then puts the
 * widget ones back. Rectangles are in window pixels with y pointing up.
 */
#include "platform/render/gl/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/StreamingVertices.h"
#include "platform/render/gl/TextureUpload.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A text vertex: position (2), atlas point (2), the glyph's part of the atlas (4), layer (1).
constexpr int kTextFloatsPerVertex = 9;
// The layer is the ninth float of a text vertex, so that one draw can mix shadow, outline and fill
// quads.
constexpr float kShadowLayer = 0.0f;
constexpr float kOutlineLayer = 1.0f;
constexpr float kFillLayer = 2.0f;
const Vec4 kKnobColor{1.0f, 1.0f, 1.0f, 1.0f};
// The knob of a toggle sits this far inside its track, as a share of the track's height.
constexpr float kKnobInset = 0.12f;
// A slider's band ticks and padlocks, as shares of the slider's thickness.
constexpr float kTickShare = 0.08f;
constexpr float kPadlockShare = 0.55f;
const Vec4 kTickColor{1.0f, 1.0f, 1.0f, 0.85f};
const Vec4 kLockedColor{0.22f, 0.23f, 0.26f, 0.9f};
const Vec4 kPadlockColor{0.85f, 0.86f, 0.9f, 1.0f};
// World labels are laid out for a window this many pixels high and scale with it.
constexpr float kLabelReferenceHeight = 720.0f;
// A world label keeps this many pixels from the top and bottom of the window.
constexpr float kLabelMargin = 6.0f;

// Corner form (x0, y0, x1, y1), as drawRect() expects its clip; passing a shape's own corners cuts
// nothing off.
Vec4 whole(const Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The overlap of two corner boxes: {0, 0, 10, 4} and {6, 0, 20, 4} give {6, 0, 10, 4}. Boxes that
// do not meet come out with a low corner beyond the high one.
Vec4 clipTo(Vec4 a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

} // namespace

// Each buffer is made together with its vertex array, so one test covers the pair. Handles still 0
// were never created. The GL context must still be current here.
UiRenderer::~UiRenderer() {
    if (buffer_) {
        gl::DeleteBuffers(1, &buffer_);
        gl::DeleteVertexArrays(1, &vao_);
    }
    if (textBuffer_) {
        gl::DeleteBuffers(1, &textBuffer_);
        gl::DeleteVertexArrays(1, &textVao_);
    }
    if (white_) {
        gl::DeleteTextures(1, &white_);
    }
}

// A font that fails to load only costs text, so init goes on; a program that fails to build ends
// it with false.
bool UiRenderer::init(bool gles, const std::filesystem::path& assetsDir) {
    std::string error;
    if (!regular_.load(assetsDir / "Fonts" / "DejaVuSans.ttf", error)) {
        Log::warning(error + "; text is not drawn");
    }
    if (!bold_.load(assetsDir / "Fonts" / "DejaVuSans-Bold.ttf", error)) {
        Log::warning(error + "; bold text uses the regular font");
    }
    if (!program_.build("widgets", shaders::kUiVertex, shaders::kUiFragment, gles)) {
        return false;
    }
    if (!textProgram_.build("text", shaders::kTextVertex, shaders::kTextFragment, gles)) {
        return false;
    }
    makeStreamingVertices(vao_, buffer_, 2, 2);
    gl::GenVertexArrays(1, &textVao_);
    gl::BindVertexArray(textVao_);
    gl::GenBuffers(1, &textBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    const auto stride = static_cast<GLsizei>(kTextFloatsPerVertex * sizeof(float));
    // Offsets add up to 0, 2, 4 and 8 floats, nine in all. Sizes and order must match what
    // drawText() appends for each vertex, and their sum must stay kTextFloatsPerVertex.
    const int sizes[] = {2, 2, 4, 1};
    std::size_t at = 0;
    for (GLuint i = 0; i < 4; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(at * sizeof(float)));
        at += static_cast<std::size_t>(sizes[i]);
    }
    gl::BindVertexArray(0);
    const unsigned char texel[4] = {255, 255, 255, 255};
    white_ = uploadMipmapped(texel, 1, 1, 4);
    return true;
}

// An early return leaves drawCalls() and drawnLabels() reporting the previous frame.
void UiRenderer::render(Engine& engine, IVec2 screen, const Mat4* viewProj) {
    if (!program_.valid() || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    drawCalls_ = 0;
    Vec2 size(screen);
    gl::Viewport(0, 0, screen.x, screen.y);
    // Widgets are layered by draw order alone; depth left by the 3D scene would otherwise hide
    // some of them.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: a half-transparent widget
    // gives 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The text program is set up first so that the widget program is the one left current for
    // drawRect().
    textProgram_.use();
    textProgram_.set("uScreen", size);
    textProgram_.set("uTexture", 0);
    program_.use();
    program_.set("uScreen", size);
    program_.set("uOffset", Vec2(0.0f));
    program_.set("uTexture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    labels_.clear();
    // Labels go before the canvases, so widgets cover them. Without a camera the list stays empty.
    if (viewProj) {
        drawWorldLabels(engine, size, *viewProj);
    }
    for (Canvas* canvas : canvasesInDrawOrder(engine)) {
        for (Widget* w : widgetsOf(engine, *canvas)) {
            drawWidget(*w, size);
        }
    }
    // Only blending is undone: depth testing and culling stay off, and a later 3D pass has to
    // enable them itself.
    gl::Disable(GL_BLEND);
    gl::checkErrors("drawing the widgets");
}

void UiRenderer::drawWorldLabels(Engine& engine, Vec2 screen, const Mat4& viewProj) {
    // Labels shrink with distance, from their font size at kLabelNearUnits away.
    constexpr float kLabelNearUnits = 8.0f;
    constexpr float kLabelMinScale = 0.25f;
    for (GameObject* o : engine.objects()) {
        // Texts under a Canvas are left to the widget loop in render(); taking them here too would
        // draw them twice.
        if (!o->activeInHierarchy() || o->getComponentInParent<Canvas>()) {
            continue;
        }
        auto* text = o->getComponent<Text>();
        if (!text || !text->isActiveAndEnabled() || text->text.empty()) {
            continue;
        }
        Vec4 clip = viewProj * Vec4(o->transform().position(), 1.0f);
        // The division below needs a w clearly above zero: near zero the result explodes, and a
        // negative w mirrors the point.
        if (clip.w <= 0.1f) {
            continue; // behind the camera
        }
        Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        // The limit is 1.2 rather than 1 because a label centred just outside the window can still
        // reach into it.
        if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) {
            continue;
        }
        // With a usual perspective matrix clip.w is the distance. At 16 units in a 1080-pixel
        // window: 8 / 16 = 0.5, times 1080 / 720 = 0.75. At 40 units 0.2 is raised to 0.25 first.
        float scale = std::max(kLabelMinScale, std::min(1.0f, kLabelNearUnits / clip.w)) *
                      screen.y / kLabelReferenceHeight;
        Vec2 at((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y);
        float w = text->sizeDelta.x * scale;
        // The height comes from the font size; sizeDelta.y plays no part for a world label.
        float h = text->fontSize * 1.4f * scale;
        // A label above the top of the window (a near goal's number) is pulled down into it.
        at.y = std::clamp(at.y, h * 0.5f + kLabelMargin, screen.y - h * 0.5f - kLabelMargin);
        Rect box{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        drawText(*text, box, scale);
        // drawnText() lays the text out again with the same box and scale, so the recorded ink
        // matches what was just drawn.
        labels_.push_back({o->name(), text->shown(), drawnText(*text, box, scale).ink});
    }
}

void UiRenderer::drawWidget(Widget& widget, Vec2 screen) {
    Rect r = widget.screenRect(screen);
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    float scale = widget.canvasScale(screen);
    // Button has to be tested before Image: it is an Image as well, so the next branch would catch
    // it and lose the tint. Disabled wins over pressed.
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        Vec4 tint = !button->interactable ? button->disabledColor
                    : button->pressed()   ? button->pressedColor
                                          : Vec4(1.0f);
        drawImage(*button, r, scale, button->color * tint);
    } else if (auto* image = dynamic_cast<Image*>(&widget)) {
        drawImage(*image, r, scale, image->color);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        drawSlider(*slider, r);
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        drawToggle(*toggle, r);
    } else if (auto* text = dynamic_cast<Text*>(&widget)) {
        drawText(*text, r, scale);
    }
}

void UiRenderer::drawImage(const Image& image, const Rect& r, float scale, Vec4 color) {
    if (color.w <= 0.0f) {
        return;
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    // A partial fill moves the clip and leaves the rectangle alone, so the picture is cropped, not
    // squeezed, and the corners keep their shape. With x = 10, width 200 and fill 0.25 the clip
    // ends at 60.
    Vec4 clip = whole(r);
    float radial = -1.0f;
    if (image.fillMethod == FillMethod::Horizontal) {
        clip.z = r.x + r.width * fill;
    } else if (image.fillMethod == FillMethod::Vertical) {
        // Fills from the bottom up. Any other method uses the radial sweep, and a full fill keeps
        // -1 for the whole shape.
        clip.w = r.y + r.height * fill;
    } else if (fill < 1.0f) {
        radial = fill;
    }
    GLuint texture = image.sprite ? textures_.get(*image.sprite) : 0;
    drawRect(r, color, image.cornerRadius * scale, texture, clip, radial);
}

namespace {

// The part of the slider's rectangle between two of its values.
Rect valueRange(const Slider& slider, const Rect& r, float from, float to) {
    // Values become shares of the track, held to 0..1. On a 0..10 slider 200 wide, 2 to 5 starts
    // 40 from the left and is 60 wide. An empty or reversed span gives a range of no size.
    float span = slider.maxValue - slider.minValue;
    float t0 = span > 0.0f ? std::clamp((from - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    float t1 = span > 0.0f ? std::clamp((to - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    Rect f = r;
    switch (slider.direction) {
    case SliderDirection::LeftToRight:
        f.x = r.x + r.width * t0;
        f.width = r.width * (t1 - t0);
        break;
    case SliderDirection::RightToLeft:
        // Mirrored, so the range starts at its higher value: for 2 to 5 on 0..10 that is 100 from
        // the left of a 200-wide track, still 60 wide.
        f.x = r.x + r.width * (1.0f - t1);
        f.width = r.width * (t1 - t0);
        break;
    case SliderDirection::BottomToTop:
        f.y = r.y + r.height * t0;
        f.height = r.height * (t1 - t0);
        break;
    case SliderDirection::TopToBottom:
        f.y = r.y + r.height * (1.0f - t1);
        f.height = r.height * (t1 - t0);
        break;
    }
    return f;
}

} // namespace

// Layers go from back to front: track, zones, fill, ticks and padlocks. Zones and fill are drawn
// as the whole track and cut by the clip, so their rounding is that of the track.
void UiRenderer::drawSlider(const Slider& slider, const Rect& r) {
    float radius = 0.5f * std::min(r.width, r.height);
    Vec4 track = whole(r);
    drawRect(r, slider.backgroundColor * slider.color, radius, 0, track);
    bool vertical = slider.direction == SliderDirection::BottomToTop ||
                    slider.direction == SliderDirection::TopToBottom;
    float thickness = vertical ? r.width : r.height;
    // The zones first, clipped to the track so that the end bands keep its rounded ends.
    for (const SliderBand& band : slider.bands) {
        const bool shut = slider.isShut(band);
        Vec4 zone = shut ? kLockedColor : band.color;
        // bandAlpha fades open bands only; a shut band keeps the alpha of kLockedColor.
        zone.w *= shut ? 1.0f : slider.bandAlpha;
        Rect b = valueRange(slider, r, band.from, band.to);
        drawRect(r, zone * slider.color, radius, 0, clipTo(whole(b), track));
    }
    // Ends up at the lowest start of a shut band below the value, whatever the list order: value 8
    // with shut bands from 6 and from 4 gives 4.
    float top = slider.value;
    for (const SliderBand& band : slider.bands) {
        if (slider.isShut(band) && top > band.from) {
            top = band.from; // a locked band never shows a fill
        }
    }
    if (top > slider.minValue) {
        // The whole fill takes the colour of the band it reaches, but the opacity of fillColor.
        const SliderBand* band = slider.bandAt(top);
        Vec4 fill = band ? Vec4(Vec3(band->color), slider.fillColor.w) : slider.fillColor;
        Rect f = valueRange(slider, r, slider.minValue, top);
        drawRect(r, fill * slider.color, radius, 0, clipTo(whole(f), track));
    }
    // A tick at the start of every band but the first, and one padlock on each run of shut
    // bands that meet.
    std::size_t shutFrom = slider.bands.size();
    // shutFrom is the first band of the open run, or bands.size() when there is none. With 0-2
    // open, 2-5 shut and 5-8 shut, the run opens at index 1, goes on because both sides meet at 5,
    // and gets one padlock centred on 2-8.
    for (std::size_t i = 0; i < slider.bands.size(); ++i) {
        const SliderBand& band = slider.bands[i];
        Rect b = valueRange(slider, r, band.from, band.to);
        if (i > 0) {
            float w = std::max(1.0f, thickness * kTickShare);
            // The tick is centred on the band's start, which is its right edge in RightToLeft and
            // its top edge in TopToBottom.
            Rect tick = vertical ? Rect{r.x,
                                        slider.direction == SliderDirection::BottomToTop
                                            ? b.y - w * 0.5f
                                            : b.y + b.height - w * 0.5f,
                                        r.width, w}
                                 : Rect{slider.direction == SliderDirection::LeftToRight
                                            ? b.x - w * 0.5f
                                            : b.x + b.width - w * 0.5f,
                                        r.y, w, r.height};
            drawRect(tick, kTickColor * slider.color, 0.0f, 0, clipTo(whole(tick), track));
        }
        if (!slider.isShut(band)) {
            continue;
        }
        if (shutFrom == slider.bands.size()) {
            shutFrom = i;
        }
        // The index check comes first to guard bands[i + 1]. Bands meet only when the two floats
        // are exactly equal; a gap ends the run.
        const bool runEnds = i + 1 == slider.bands.size() || !slider.isShut(slider.bands[i + 1]) ||
                             slider.bands[i + 1].from != band.to;
        if (runEnds) {
            drawPadlock(valueRange(slider, r, slider.bands[shutFrom].from, band.to),
                        thickness * kPadlockShare);
            shutFrom = slider.bands.size();
        }
    }
}

void UiRenderer::drawPadlock(const Rect& area, float size) {
    // With kPadlockShare at 0.55, this leaves the padlock out on sliders up to about 3.6 pixels
    // thick.
    if (size <= 2.0f) {
        return;
    }
    Vec2 c(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
    // A shackle (a ring with its lower half hidden by the body) over a rounded body.
    float ring = size * 0.62f, bar = std::max(1.5f, size * 0.14f);
    // For size 20 the ring spans c.y - 1 to c.y + 11.4 and the body c.y - 10 to c.y + 2.4. They
    // overlap, so the body must be drawn last to cover the join.
    Rect shackle{c.x - ring * 0.5f, c.y - size * 0.05f, ring, ring};
    Rect hole{shackle.x + bar, shackle.y + bar, ring - 2.0f * bar, ring - 2.0f * bar};
    drawRect(shackle, kPadlockColor, ring * 0.5f, 0, whole(shackle));
    // The hole is painted in the shut band's colour over the ring, not cut out of it.
    drawRect(hole, kLockedColor, hole.width * 0.5f, 0, whole(hole));
    Rect body{c.x - size * 0.45f, c.y - size * 0.5f, size * 0.9f, size * 0.62f};
    drawRect(body, kPadlockColor, size * 0.12f, 0, whole(body));
}

void UiRenderer::drawToggle(const Toggle& toggle, const Rect& r) {
    Vec4 track = (toggle.isOn ? toggle.onColor : toggle.offColor) * toggle.color;
    if (!toggle.interactable) {
        // Only the track fades when disabled; the knob stays opaque white, and toggle.color does
        // not tint it either.
        track.w *= 0.5f;
    }
    drawRect(r, track, 0.5f * std::min(r.width, r.height), 0, whole(r));
    // For a track 90 x 50 the inset is 6 and the knob 38 across, so it starts at x + 6 when off
    // and x + 46 when on.
    float inset = kKnobInset * r.height;
    float d = r.height - 2.0f * inset;
    Rect knob{toggle.isOn ? r.x + r.width - inset - d : r.x + inset, r.y + inset, d, d};
    drawRect(knob, kKnobColor, 0.5f * d, 0, whole(knob));
}

// Measuring and drawing both choose the font here, so they agree when bold falls back to regular.
const Font& UiRenderer::fontOf(const Text& text) const {
    return text.bold && bold_.valid() ? bold_ : regular_;
}

float UiRenderer::pixelsFor(const Text& text, const Rect& r, float scale) const {
    const float pixels = text.fontSize * scale;
    // A minimum of zero or less turns fitting off. Otherwise it is scaled like the font size, so
    // both limits are in window pixels.
    if (text.minFontSize <= 0.0f) {
        return pixels;
    }
    return fontOf(text).fittedPixels(text.shown(), pixels, text.minFontSize * scale,
                                     Vec2(r.width, r.height));
}

// Measures without drawing. The tests and layout call mirror drawText() and must change together
// with it, or the report stops matching the screen. The ink box covers the glyph quads, not the
// outline or a shifted shadow.
DrawnText UiRenderer::drawnText(const Text& text, const Rect& r, float scale) const {
    DrawnText drawn;
    const Font& font = fontOf(text);
    if (!font.valid() || text.text.empty() || text.color.w <= 0.0f) {
        return drawn;
    }
    drawn.pixels = pixelsFor(text, r, scale);
    drawn.lines = static_cast<int>(font.wrap(text.shown(), drawn.pixels, r.width).size());
    std::vector<GlyphQuad> quads;
    font.layout(text.shown(), drawn.pixels, Vec4(r.x, r.y, r.width, r.height), text.alignment,
                quads);
    // A text that yields no quads still reports its size and line count, with the ink left at its
    // default.
    if (quads.empty()) {
        return drawn;
    }
    float x0 = quads[0].x0, y0 = quads[0].y0, x1 = quads[0].x1, y1 = quads[0].y1;
    for (const GlyphQuad& q : quads) {
        x0 = std::min({x0, q.x0, q.x1});
        x1 = std::max({x1, q.x0, q.x1});
        y0 = std::min({y0, q.y0, q.y1});
        y1 = std::max({y1, q.y0, q.y1});
    }
    drawn.ink = Rect{x0, y0, x1 - x0, y1 - y0};
    return drawn;
}

void UiRenderer::drawText(const Text& text, const Rect& r, float scale) {
    const Font& font = fontOf(text);
    if (!font.valid() || text.text.empty() || text.color.w <= 0.0f) {
        return;
    }
    // glyphs_ and vertices_ are members so that clear() can keep their memory from one text to the
    // next.
    glyphs_.clear();
    const float pixels = pixelsFor(text, r, scale);
    font.layout(text.shown(), pixels, Vec4(r.x, r.y, r.width, r.height), text.alignment, glyphs_);
    if (glyphs_.empty()) {
        return;
    }
    // The outline and the shadow fade with the text.
    const Vec4 shadow(Vec3(text.shadowColor), text.shadowColor.w * text.color.w);
    const Vec4 outline(Vec3(text.outlineColor), text.outlineColor.w * text.color.w);
    const bool shadowed = text.shadowColor.w > 0.0f;
    const bool outlined = text.outlineColor.w > 0.0f && text.outlineWidth > 0.0f;
    // A visible outline is at least one pixel: width 2 at scale 0.3 would be 0.6 and becomes 1.
    const float width = outlined ? std::max(1.0f, text.outlineWidth * scale) : 0.0f;
    const Vec2 shift = text.shadowOffset * scale;
    const Vec2 perPixel = font.atlasPerPixel(pixels);

    // All the glyphs' shadows, then all their outlines, then the fills: drawn in one go, in that
    // order, each layer lies under the next as separate passes over the whole text would.
    vertices_.clear();
    // Appends two triangles per glyph. Widening moves a side edge and its u by the same number of
    // pixels, so the letter keeps its size inside a larger quad. The glyph's own atlas box goes
    // along unwidened.
    auto quad = [&](const GlyphQuad& g, float grow, Vec2 offset, float layer) {
        float x0 = g.x0 - grow + offset.x, x1 = g.x1 + grow + offset.x;
        float y0 = g.y0 - grow + offset.y, y1 = g.y1 + grow + offset.y;
        float u0 = g.u0 - grow * perPixel.x, u1 = g.u1 + grow * perPixel.x;
        float v0 = g.v0 + grow * perPixel.y, v1 = g.v1 - grow * perPixel.y;
        const float corners[6][4] = {{x0, y0, u0, v1}, {x1, y0, u1, v1}, {x1, y1, u1, v0},
                                     {x0, y0, u0, v1}, {x1, y1, u1, v0}, {x0, y1, u0, v0}};
        for (const auto& c : corners) {
            vertices_.insert(vertices_.end(), c, c + 4);
            vertices_.insert(vertices_.end(), {g.u0, g.v0, g.u1, g.v1, layer});
        }
    };
    if (shadowed) {
        for (const GlyphQuad& g : glyphs_) {
            quad(g, 0.0f, shift, kShadowLayer);
        }
    }
    if (outlined) {
        for (const GlyphQuad& g : glyphs_) {
            quad(g, width, Vec2(0.0f), kOutlineLayer);
        }
    }
    for (const GlyphQuad& g : glyphs_) {
        quad(g, 0.0f, Vec2(0.0f), kFillLayer);
    }

    textProgram_.use();
    textProgram_.set("uColor", text.color);
    textProgram_.set("uOutlineColor", outline);
    textProgram_.set("uShadowColor", shadow);
    textProgram_.set("uOutline", width);
    textProgram_.set("uAtlasPerPixel", perPixel);
    gl::BindTexture(GL_TEXTURE_2D, font.texture());
    gl::BindVertexArray(textVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    // New storage for each text means a draw still waiting on the previous contents is not
    // disturbed.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);
    // Ten glyphs with all three layers make 30 quads, 1620 floats and so 180 vertices.
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kTextFloatsPerVertex));
    ++drawCalls_;
    // drawRect() binds none of these itself, so leaving them out would break the next shape.
    program_.use();
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
}

// Uploads into whatever array buffer is bound and sets uniforms on the current program, so it may
// only run between the setup in render() and its end. Clip and sweep are passed as uniforms, with
// no scissor state to restore.
void UiRenderer::drawRect(const Rect& r, Vec4 color, float radius, GLuint texture, Vec4 clip,
                          float radial) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Pictures are stored top row first: the top of the rectangle takes v = 0.
    const float quad[6][4] = {{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0},
                              {x0, y0, 0, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}};
    program_.set("uColor", color);
    program_.set("uTextured", texture ? 1 : 0);
    program_.set("uRect", Vec4(r.x, r.y, r.width, r.height));
    program_.set("uRadius", std::max(0.0f, radius));
    program_.set("uClip", clip);
    program_.set("uRadial", radial);
    gl::BindTexture(GL_TEXTURE_2D, texture ? texture : white_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

} // namespace engine
