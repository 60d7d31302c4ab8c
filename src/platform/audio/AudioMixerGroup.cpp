/*
 * Derives a bus's path from its parent's, allocates a zeroed stereo block and joins the parent's
 * child list.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name)
    : mixer_(mixer), parent_(parent), name_(std::move(name)),
      path_(parent ? parent->path() + "/" + name_ : name_),
      buffer_(static_cast<std::size_t>(AudioMixer::kBlockFrames) * 2, 0.0f) {
    // The parent keeps a plain pointer, not ownership.
    if (parent_) {
        parent_->children_.push_back(this);
    }
}

} // namespace engine
