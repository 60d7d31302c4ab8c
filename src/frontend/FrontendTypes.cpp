/*
 * Registers the front end's component classes, each under its own class name and with execution
 * order 0. Equal orders do not settle which of two components starts first, so a start that needs
 * another one to have run needs a different number here.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/AnimationMenu.h"
#include "frontend/BotoesController.h"
#include "frontend/DisabledButtonNotice.h"
#include "frontend/FPSCounter.h"
#include "frontend/GameChecks.h"
#include "frontend/MenuManager.h"
#include "frontend/Notice.h"
#include "frontend/NotificationManager.h"
#include "frontend/SceneLoadController.h"
#include "frontend/SceneUI.h"
#include "frontend/SettingToggle.h"
#include "frontend/TextTranslator.h"
#include "frontend/UnlockNewAreas.h"
#include "frontend/VoltarParaTelas.h"

void registerFrontendComponents() {
    // AnimationMenu reads these flags in its start. GameChecks has no start of its own, so equal
    // orders are enough for the two.
    engine::registerComponent<GameChecks>("GameChecks", 0);
    engine::registerComponent<SceneLoadController>("SceneLoadController", 0);
    // After the SaveController beside it (-45), whose flags the buttons read.
    engine::registerComponent<BotoesController>("BotoesController", 0);
    engine::registerComponent<UnlockNewAreas>("UnlockNewAreas", 0);
    engine::registerComponent<MenuManager>("MenuManager", 0);
    engine::registerComponent<AnimationMenu>("AnimationMenu", 0);
    engine::registerComponent<VoltarParaTelas>("VoltarParaTelas", 0);
    engine::registerComponent<FPSCounter>("FPSCounter", 0);
    engine::registerComponent<TextTranslator>("TextTranslator", 0);
    engine::registerComponent<SceneUI>("SceneUI", 0);
    engine::registerComponent<SettingToggle>("SettingToggle", 0);
    engine::registerComponent<NotificationManager>("NotificationManager", 0);
    engine::registerComponent<Notice>("Notice", 0);
    // Uses its Notice only when a pointer is released, not while starting, so it needs no later
    // order.
    engine::registerComponent<DisabledButtonNotice>("DisabledButtonNotice", 0);
}
