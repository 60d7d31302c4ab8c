#include "platform/render/gl/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/StreamingVertices.h"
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

constexpr int kFloatsPerVertex = 4;
const Vec4 kKnobColor{1.0f, 1.0f, 1.0f, 1.0f};
// The knob of a toggle sits this far inside its track, as a share of the track's height.
constexpr float kKnobInset = 0.12f;

Vec4 whole(const Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

} // namespace

UiRenderer::~UiRenderer() {
    if (buffer_) {
        gl::DeleteBuffers(1, &buffer_);
        gl::DeleteVertexArrays(1, &vao_);
    }
}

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
    makeStreamingVertices(vao_, buffer_, 2, 2);
    return true;
}

void UiRenderer::render(Engine& engine, IVec2 screen, const Mat4* viewProj) {
    if (!program_.valid() || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    Vec2 size(screen);
    gl::Viewport(0, 0, screen.x, screen.y);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreen", size);
    program_.set("uTexture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (viewProj) {
        drawWorldLabels(engine, size, *viewProj);
    }
    for (Canvas* canvas : canvasesInDrawOrder(engine)) {
        for (Widget* w : widgetsOf(engine, *canvas)) {
            drawWidget(*w, size);
        }
    }
    gl::Disable(GL_BLEND);
    gl::checkErrors("drawing the widgets");
}

void UiRenderer::drawWorldLabels(Engine& engine, Vec2 screen, const Mat4& viewProj) {
    // Labels shrink with distance, from their font size at kLabelNearUnits away.
    constexpr float kLabelNearUnits = 8.0f;
    constexpr float kLabelMinScale = 0.25f;
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || o->getComponentInParent<Canvas>()) {
            continue;
        }
        auto* text = o->getComponent<Text>();
        if (!text || !text->isActiveAndEnabled() || text->text.empty()) {
            continue;
        }
        Vec4 clip = viewProj * Vec4(o->transform().position(), 1.0f);
        if (clip.w <= 0.1f) {
            continue; // behind the camera
        }
        Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) {
            continue;
        }
        float scale = std::max(kLabelMinScale, std::min(1.0f, kLabelNearUnits / clip.w));
        Vec2 at((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y);
        float w = text->sizeDelta.x * scale;
        float h = text->fontSize * 1.4f * scale;
        drawText(*text, Rect{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, scale);
    }
}

void UiRenderer::drawWidget(Widget& widget, Vec2 screen) {
    Rect r = widget.screenRect(screen);
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    float scale = widget.canvasScale(screen);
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
    Vec4 clip = whole(r);
    float radial = -1.0f;
    if (image.fillMethod == FillMethod::Horizontal) {
        clip.z = r.x + r.width * fill;
    } else if (image.fillMethod == FillMethod::Vertical) {
        clip.w = r.y + r.height * fill;
    } else if (fill < 1.0f) {
        radial = fill;
    }
    GLuint texture = image.sprite ? textures_.get(*image.sprite) : 0;
    drawRect(r, color, image.cornerRadius * scale, texture, clip, radial);
}

void UiRenderer::drawSlider(const Slider& slider, const Rect& r) {
    float radius = 0.5f * std::min(r.width, r.height);
    drawRect(r, slider.backgroundColor * slider.color, radius, 0, whole(r));
    float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    if (t <= 0.0f) {
        return;
    }
    Rect f = r;
    switch (slider.direction) {
    case SliderDirection::LeftToRight:
        f.width = r.width * t;
        break;
    case SliderDirection::RightToLeft:
        f.width = r.width * t;
        f.x = r.x + r.width - f.width;
        break;
    case SliderDirection::BottomToTop:
        f.height = r.height * t;
        break;
    case SliderDirection::TopToBottom:
        f.height = r.height * t;
        f.y = r.y + r.height - f.height;
        break;
    }
    drawRect(f, slider.fillColor * slider.color, radius, 0, whole(f));
}

void UiRenderer::drawToggle(const Toggle& toggle, const Rect& r) {
    Vec4 track = (toggle.isOn ? toggle.onColor : toggle.offColor) * toggle.color;
    if (!toggle.interactable) {
        track.w *= 0.5f;
    }
    drawRect(r, track, 0.5f * std::min(r.width, r.height), 0, whole(r));
    float inset = kKnobInset * r.height;
    float d = r.height - 2.0f * inset;
    Rect knob{toggle.isOn ? r.x + r.width - inset - d : r.x + inset, r.y + inset, d, d};
    drawRect(knob, kKnobColor, 0.5f * d, 0, whole(knob));
}

void UiRenderer::drawText(const Text& text, const Rect& r, float scale) {
    const Font& font = text.bold && bold_.valid() ? bold_ : regular_;
    if (!font.valid() || text.text.empty() || text.color.w <= 0.0f) {
        return;
    }
    vertices_.clear();
    font.layout(text.text, text.fontSize * scale, Vec4(r.x, r.y, r.width, r.height), text.alignment,
                vertices_);
    if (vertices_.empty()) {
        return;
    }
    program_.set("uText", 1);
    program_.set("uColor", text.color);
    gl::BindTexture(GL_TEXTURE_2D, font.texture());
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
}

void UiRenderer::drawRect(const Rect& r, Vec4 color, float radius, GLuint texture, Vec4 clip,
                          float radial) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Pictures are stored top row first: the top of the rectangle takes v = 0.
    const float quad[6][4] = {{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0},
                              {x0, y0, 0, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}};
    program_.set("uText", 0);
    program_.set("uColor", color);
    program_.set("uTextured", texture ? 1 : 0);
    program_.set("uRect", Vec4(r.x, r.y, r.width, r.height));
    program_.set("uRadius", std::max(0.0f, radius));
    program_.set("uClip", clip);
    program_.set("uRadial", radial);
    if (texture) {
        gl::BindTexture(GL_TEXTURE_2D, texture);
    }
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace engine
