#pragma once
// The component types of the platform services (the game-services screens).

namespace engine {
void registerServicesComponents();
}
