/*
 * Builds mixers as trees of groups and turns what has been summed into the group buffers into
 * finished stereo blocks. Setup goes through the constructor or fromJson, then addGroup and
 * setOutput. The setters leave volume, cutoff and output in atomics, and the render side picks
 * them up at the next block. For each block, beginBlock clears the buffers and endBlock folds the
 * tree into the root, filters and scales it, then adds it to the output. A mixer that feeds
 * another must end its block after the target's beginBlock and before the target's endBlock.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view kVolumeParameter = "volume";
constexpr std::string_view kCutoffParameter = "CutoffFreq";
// Butterworth: the flattest pass band a second-order low-pass has.
constexpr double kButterworthQ = 0.70710678118654752;
// Filter state this small is silence; dropping it keeps the filter off denormal numbers.
constexpr double kFilterStateFloor = 1e-18;
// A mixer's output may pass through at most this many other mixers.
constexpr int kMaxOutputHops = 16;

// 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1. At -80 dB and below the result is exactly 0
// rather than 0.0001, so silence is complete.
float dbToGain(float db) {
    return db <= AudioMixer::kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// Without a '/' the find returns npos and the whole path comes back; "/Music" gives an empty part.
// The view points into the caller's text and must not outlive it.
std::string_view firstPart(std::string_view path) {
    return path.substr(0, path.find('/'));
}

} // namespace

AudioMixer::AudioMixer(std::string name, std::string rootName) : name_(std::move(name)) {
    // addGroup compares a path's first part with the root's name, so a root that is empty or holds
    // a '/' could never be matched properly.
    if (rootName.empty() || rootName.find('/') != std::string::npos) {
        Log::warning("AudioMixer: " + name_ + ": root group '" + rootName +
                     "' is not a plain name; using Master");
        rootName = "Master";
    }
    // The root is always groups_[0], which master() relies on.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, nullptr, std::move(rootName)));
}

// Defined here because the header only forward-declares AudioMixerGroup, and destroying the
// unique_ptrs needs the complete type.
AudioMixer::~AudioMixer() = default;

// Any failure returns null and drops the partly built mixer, so a caller never sees half a tree.
// The output is resolved last, and the mixer it names must already be obtainable through lookup.
std::shared_ptr<AudioMixer> AudioMixer::fromJson(const nlohmann::json& description,
                                                 std::string& error, const Lookup& lookup) {
    if (!description.is_object()) {
        error = "mixer: the description is not an object";
        return nullptr;
    }
    const auto name = description.find("name");
    if (name == description.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "mixer: \"name\" is missing or not a text";
        return nullptr;
    }
    const std::string where = "mixer '" + name->get<std::string>() + "': ";
    std::vector<std::string> paths;
    if (const auto groups = description.find("groups"); groups != description.end()) {
        if (!groups->is_array()) {
            error = where + "\"groups\" is not a list";
            return nullptr;
        }
        for (std::size_t i = 0; i < groups->size(); ++i) {
            if (!(*groups)[i].is_string()) {
                error = where + "groups[" + std::to_string(i) + "] is not a text";
                return nullptr;
            }
            paths.push_back((*groups)[i].get<std::string>());
        }
    }
    // A missing list and an empty one both give the root "Master". Otherwise "Master/Music" as
    // first entry gives "Master", while "/Music" gives an empty root and is refused here, before
    // the constructor would replace it with the default.
    const std::string root = paths.empty() ? "Master" : std::string(firstPart(paths.front()));
    if (root.empty()) {
        error = where + "groups[0] '" + paths.front() + "' has an empty root";
        return nullptr;
    }
    // Shared ownership is needed for another mixer to output into this one later, since setOutput
    // refuses a target it cannot hold.
    auto mixer = std::make_shared<AudioMixer>(name->get<std::string>(), root);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        if (!mixer->addGroup(paths[i], why)) {
            error = where + "groups[" + std::to_string(i) + "] '" + paths[i] + "': " + why;
            return nullptr;
        }
    }

    const auto output = description.find("output");
    if (output == description.end() || output->is_null()) {
        return mixer;
    }
    if (!output->is_string()) {
        error = where + "\"output\" is not a text";
        return nullptr;
    }
    const std::string target = output->get<std::string>();
    // The first colon splits the text: "Main:Master/Music" gives "Main" and "Master/Music". An
    // empty group path is refused because findMatchingGroups would match every group with it.
    const std::size_t colon = target.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == target.size()) {
        error = where + "output '" + target + "' is not \"<mixer>:<group>\"";
        return nullptr;
    }
    const std::string_view mixerName = std::string_view(target).substr(0, colon);
    const std::string_view groupPath = std::string_view(target).substr(colon + 1);
    // Calling an empty std::function throws, so a missing lookup is treated as finding no mixer.
    std::shared_ptr<AudioMixer> other = lookup ? lookup(mixerName) : nullptr;
    if (!other) {
        error = where + "output '" + target + "': no mixer named '" + std::string(mixerName) + "'";
        return nullptr;
    }
    const auto found = other->findMatchingGroups(groupPath);
    if (found.empty()) {
        error = where + "output '" + target + "': mixer '" + other->name() + "' has no group '" +
                std::string(groupPath) + "'";
        return nullptr;
    }
    if (!mixer->setOutput(found.front())) {
        error = where + "output '" + target + "' cannot be used";
        return nullptr;
    }
    return mixer;
}

AudioMixerGroup* AudioMixer::addGroup(std::string_view path) {
    std::string error;
    AudioMixerGroup* group = addGroup(path, error);
    if (!group) {
        Log::warning("AudioMixer: " + name_ + ": group '" + std::string(path) + "': " + error);
    }
    return group;
}

// Walks down from the root one part at a time, reusing a child of the same name and creating one
// otherwise, so adding a path twice is harmless. Parents created before an empty part is met
// remain in the tree.
AudioMixerGroup* AudioMixer::addGroup(std::string_view path, std::string& error) {
    if (firstPart(path) != master().name()) {
        error = "not under the root '" + master().name() + "'";
        return nullptr;
    }
    AudioMixerGroup* parent = &master();
    // For "Master/Music/Ambience", at starts at 6, the first end is 12 and the part is "Music";
    // the next end is 21, the path's size, and the part is "Ambience". A trailing '/' yields an
    // empty part and is refused.
    std::size_t at = master().name().size();
    while (at < path.size()) {
        // Here path[at] is the '/' before the next part.
        const std::size_t end = std::min(path.find('/', at + 1), path.size());
        const std::string_view part = path.substr(at + 1, end - at - 1);
        if (part.empty()) {
            error = "empty part in the path";
            return nullptr;
        }
        const auto& children = parent->children();
        const auto existing =
            std::find_if(children.begin(), children.end(),
                         [part](AudioMixerGroup* g) { return g->name() == part; });
        if (existing != children.end()) {
            parent = *existing;
        } else {
            // Appending keeps each parent ahead of its children, the order endBlock depends on.
            // The unique_ptr keeps group addresses stable while the vector grows.
            groups_.push_back(std::make_unique<AudioMixerGroup>(*this, parent, std::string(part)));
            parent = groups_.back().get();
        }
        at = end;
    }
    return parent;
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> all;
    all.reserve(groups_.size());
    for (const auto& group : groups_) {
        all.push_back(group.get());
    }
    return all;
}

std::vector<AudioMixerGroup*> AudioMixer::findMatchingGroups(std::string_view path) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_) {
        const std::string_view full = group->path();
        const bool whole = full == path;
        // The character before the tail must be '/': for "Music" in "Master/Music" that is index
        // 12 - 5 - 1 = 6. "Master/OtherMusic" has an 'r' there and does not match.
        const bool tail = path.empty() || (full.size() > path.size() && full.ends_with(path) &&
                                           full[full.size() - path.size() - 1] == '/');
        if (whole || tail) {
            found.push_back(group.get());
        }
    }
    return found;
}

bool AudioMixer::setOutput(AudioMixerGroup* group) {
    if (!group) {
        output_.store(nullptr);
        return true;
    }
    AudioMixer& target = group->mixer();
    if (&target == this) {
        Log::warning("AudioMixer: " + name_ + ": cannot output into its own group '" +
                     group->path() + "'");
        return false;
    }
    // lock() yields null when no shared_ptr owns the target, where shared_from_this would throw.
    std::shared_ptr<AudioMixer> held = target.weak_from_this().lock();
    if (!held) {
        Log::warning("AudioMixer: " + name_ + ": output mixer '" + target.name() +
                     "' is not shared; it could vanish while playing");
        return false;
    }
    // Follows the chain of outputs from the target. Meeting this mixer means a loop; the hop limit
    // also ends the walk, allowing 16 mixers and refusing at the 17th.
    int hops = 0;
    for (const AudioMixer* m = &target; m; m = m->output() ? &m->output()->mixer() : nullptr) {
        if (m == this || ++hops > kMaxOutputHops) {
            Log::warning("AudioMixer: " + name_ + ": output into '" + target.name() +
                         "' would make a loop of mixers");
            return false;
        }
    }
    // The owner is stored before the pointer is published, so a group seen through output_ always
    // has a living mixer. Earlier targets are kept too, because a render may still be using them.
    if (std::find(outputsHeld_.begin(), outputsHeld_.end(), held) == outputsHeld_.end()) {
        outputsHeld_.push_back(std::move(held));
    }
    output_.store(group);
    return true;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    const bool volume = name == kVolumeParameter;
    if (!volume && name != kCutoffParameter) {
        return false;
    }
    // std::clamp lets a NaN through, and it would then spoil the gain or stay in the filter's
    // state. Infinities are clamped like other values.
    if (std::isnan(value)) {
        Log::warning("AudioMixer: " + name_ + ": " + std::string(name) + " set to NaN; ignored");
        return false;
    }
    if (volume) {
        volumeDb_.store(std::clamp(value, kSilenceDb, kMaxVolumeDb));
    } else {
        cutoffHz_.store(std::clamp(value, kMinCutoffHz, kDefaultCutoffHz));
    }
    return true;
}

// Gives the stored value after clamping, not the gain reached so far in a glide: setting "volume"
// to 35 reads back 20. An unknown name leaves value untouched.
bool AudioMixer::getFloat(std::string_view name, float& value) const {
    if (name == kVolumeParameter) {
        value = volumeDb_.load();
        return true;
    }
    if (name == kCutoffParameter) {
        value = cutoffHz_.load();
        return true;
    }
    return false;
}

// A feeding mixer is one deeper than its target, so ending the deepest mixers first gives the
// order endBlock needs. The bound makes the walk finish even on a cycle.
int AudioMixer::outputDepth() const {
    int depth = 0;
    for (const AudioMixerGroup* out = output(); out && depth <= kMaxOutputHops;
         out = out->mixer().output()) {
        ++depth;
    }
    return depth;
}

// Buffers are interleaved stereo, hence two floats per frame. Only this many frames are cleared,
// so endBlock must not be given a larger count for the same block.
void AudioMixer::beginBlock(int frames) {
    for (auto& group : groups_) {
        std::fill_n(group->buffer_.begin(), frames * 2, 0.0f);
    }
}

void AudioMixer::endBlock(int frames, float* deviceOut) {
    // Children were added after their parents, so walking backwards sums every leaf first.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        AudioMixerGroup& group = **it;
        if (!group.parent_) {
            continue;
        }
        float* into = group.parent_->buffer_.data();
        const float* from = group.buffer_.data();
        for (int i = 0; i < frames * 2; ++i) {
            into[i] += from[i];
        }
    }
    float* block = master().buffer_.data();
    applyLowPass(block, frames);
    applyGain(block, frames);
    // Read once, so that the null test and the use see the same group even if setOutput runs
    // meanwhile.
    AudioMixerGroup* out = output();
    float* into = out ? out->buffer_.data() : deviceOut;
    for (int i = 0; i < frames * 2; ++i) {
        // Adds rather than overwrites, so several mixers can share one target; deviceOut therefore
        // needs defined contents beforehand.
        into[i] += block[i];
    }
}

void AudioMixer::applyLowPass(float* block, int frames) {
    const float cutoff = cutoffHz_.load();
    // Coefficients are recomputed only when the cutoff changes. The initial applied value is
    // already in the bypass range, so an untouched mixer skips the filter altogether.
    if (cutoff != appliedCutoffHz_) {
        appliedCutoffHz_ = cutoff;
        if (cutoff >= kBypassCutoffHz) {
            // This clears the filter state as well, so a later low-pass does not start from old
            // sound.
            lowPass_ = Biquad{};
        } else {
            // The low-pass of the audio EQ cookbook, normalised by a0; the state carries over.
            const double w0 = 2.0 * std::numbers::pi * cutoff / AudioClip::kMixRate;
            // At 12000 Hz, w0 is a quarter turn, so cosw is 0 and alpha about 0.707. That gives b0
            // = b2 = 0.293, b1 = 0.586, a1 = 0 and a2 = 0.172, and a constant signal passes with
            // gain 1.172 / 1.172 = 1.
            const double alpha = std::sin(w0) / (2.0 * kButterworthQ);
            const double cosw = std::cos(w0);
            const double a0 = 1.0 + alpha;
            lowPass_.b0 = (1.0 - cosw) / 2.0 / a0;
            lowPass_.b1 = (1.0 - cosw) / a0;
            lowPass_.b2 = lowPass_.b0;
            lowPass_.a1 = -2.0 * cosw / a0;
            lowPass_.a2 = (1.0 - alpha) / a0;
        }
    }
    if (appliedCutoffHz_ >= kBypassCutoffHz) {
        return;
    }
    Biquad& f = lowPass_;
    for (int c = 0; c < 2; ++c) {
        double z1 = f.z1[c];
        double z2 = f.z2[c];
        for (int i = 0; i < frames; ++i) {
            const double x = block[2 * i + c];
            const double y = f.b0 * x + z1;
            // z1 must be updated first because it needs the z2 left by the previous frame.
            z1 = f.b1 * x - f.a1 * y + z2;
            z2 = f.b2 * x - f.a2 * y;
            block[2 * i + c] = static_cast<float>(y);
        }
        f.z1[c] = std::abs(z1) < kFilterStateFloor ? 0.0 : z1;
        f.z2[c] = std::abs(z2) < kFilterStateFloor ? 0.0 : z2;
    }
}

void AudioMixer::applyGain(float* block, int frames) {
    const float target = dbToGain(volumeDb_.load());
    // The first block starts at the volume set before it, with no glide.
    const float start = appliedGain_ < 0.0f ? target : appliedGain_;
    // Remembered even when a glide follows, since that glide ends exactly on the target and the
    // next block continues from there.
    appliedGain_ = target;
    if (start == target) {
        if (target != 1.0f) {
            for (int i = 0; i < frames * 2; ++i) {
                block[i] *= target;
            }
        }
        return;
    }
    // A change of volume glides over one block so that it does not click.
    const float step = (target - start) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        const float gain = start + step * static_cast<float>(i + 1);
        block[2 * i] *= gain;
        block[2 * i + 1] *= gain;
    }
}

} // namespace engine
