/*
 * Enters the widget and animation types into the registry, each with execution order 0. The
 * template arguments after the first are the base types whose reference fields may point at the
 * component. A repeated call changes nothing, because registerComponent returns early for a
 * registered type.
 */
#include "platform/core/PlatformTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/UiAnimation.h"
#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MirrorWidget.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

void registerCoreComponents() {
    registerComponent<Widget>("Widget", 0);
    registerComponent<Canvas>("Canvas", 0);
    registerComponent<Text, Widget>("Text", 0);
    registerComponent<Image, Widget>("Image", 0);
    registerComponent<Button, Image, Widget>("Button", 0);
    registerComponent<Slider, Widget>("Slider", 0);
    registerComponent<Toggle, Widget>("Toggle", 0);
    registerComponent<Animator>("Animator", 0);
    registerComponent<UiAnimation>("UiAnimation", 0);
    registerComponent<ActiveSwitch>("ActiveSwitch", 0);
    registerComponent<MirrorWidget>("MirrorWidget", 0);
}

} // namespace engine
