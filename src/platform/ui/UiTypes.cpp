/*
 * Connects the widget types to the engine: one function registers the component types under the
 * names that data files use, the other gives a Resources object the loader for sprites. A new
 * component type needs its own line here before data can name it.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Resources.h"
#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingText.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyPointer.h"
#include "platform/ui/MirrorWidget.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimation.h"

namespace engine {

void registerUiComponents() {
    registerComponent<Widget>("Widget", 0);
    registerComponent<Canvas>("Canvas", 0);
    // The types listed after the first are what the component also counts as; Text, Slider and
    // Toggle derive from Widget.
    registerComponent<Text, Widget>("Text", 0);
    registerComponent<Image, Widget>("Image", 0);
    registerComponent<Button, Image, Widget>("Button", 0);
    registerComponent<Slider, Widget>("Slider", 0);
    registerComponent<Toggle, Widget>("Toggle", 0);
    registerComponent<KeyPointer>("KeyPointer", 0);
    registerComponent<ActiveSwitch>("ActiveSwitch", 0);
    // Despite its name, MirrorWidget derives from Component, so no Widget is listed.
    registerComponent<MirrorWidget>("MirrorWidget", 0);
    registerComponent<UiAnimation>("UiAnimation", 0);
    registerComponent<FloatingText>("FloatingText", 0);
    registerComponent<FlowLayout>("FlowLayout", 0);
    registerComponent<PortraitLayout>("PortraitLayout", 0);
}

void registerUiLoaders(Resources& resources) {
    // Sprite::load reports failure by returning null and filling in its error string.
    resources.registerAssetLoader<Sprite>(&Sprite::load);
}

} // namespace engine
