/*
 * Registers the Animator and Roll components under the names data uses, and gives a resource
 * manager the function that loads an AnimationSet from its file.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Roll.h"
#include "platform/core/Resources.h"

namespace engine {

void registerAnimComponents() {
    registerComponent<Animator>("Animator", 0);
    registerComponent<Roll>("Roll", 0);
}

void registerAnimLoaders(Resources& resources) {
    resources.registerAssetLoader<AnimationSet>(&AnimationSet::load);
}

} // namespace engine
