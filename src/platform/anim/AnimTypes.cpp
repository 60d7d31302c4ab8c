#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace engine {

void registerAnimComponents() {
    registerComponent<Animator>("Animator", 0);
}

} // namespace engine
