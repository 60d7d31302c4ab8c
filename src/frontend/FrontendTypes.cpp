#include "frontend/FrontendTypes.h"

#include "frontend/NotificationManager.h"

void registerFrontendComponents() {
    engine::registerComponent<NotificationManager>("NotificationManager", 0);
}
