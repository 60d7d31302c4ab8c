/*
 * Plays an animation set on the objects at and below its own, picking states by named parameters.
 * created() looks the set up; update() advances the clock, binds tracks to objects once, chooses a
 * state after a parameter was set, and writes a value for each bound channel. The setters only
 * store a value and raise a version, so their effect shows at the next update(). State and track
 * pointers point into the set held by set_, whose lists must therefore not change while it plays.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// A child of `root` by a path of names ("Legs/Left"); "" is `root` itself.
GameObject* findPath(GameObject& root, const std::string& path) {
    // Empty parts are skipped, so "Legs//Left" equals "Legs/Left". Among children of the same name
    // the first wins, and a name not found ends the walk with null.
    GameObject* at = &root;
    std::stringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/')) {
        if (name.empty()) {
            continue;
        }
        GameObject* next = nullptr;
        for (GameObject* child : at->children()) {
            if (child->name() == name) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

// A fixed share of a loop, 0..1, from an object's creation number: the same on every run.
float phaseOf(uint64_t sequence) {
    // The multiplication and shift spread neighbouring creation numbers apart, so objects made one
    // after another do not get neighbouring phases. The result comes in thousandths, from 0 to
    // 0.999.
    uint64_t h = sequence * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

} // namespace

void Animator::reflect(Reflect<Animator>& r) {
    r.field("speed", &Animator::speed)
        .field("controller", &Animator::controller)
        .field("unscaledTime", &Animator::unscaledTime);
}

void Animator::created() {
    Resources& resources = engine().resources();
    // Engines without the animation loader (bare test engines) keep parameters only.
    if (controller.empty() || !resources.hasAssetLoader<AnimationSet>()) {
        return;
    }
    const std::string path = "Animations/" + controller + ".json";
    // Goals and keepers are placed all through a run: an animation set already read serves them
    // without a look at the disk (following the links of a path costs a call per folder).
    set_ = resources.loadedAsset<AnimationSet>(path);
    if (set_) {
        return;
    }
    std::error_code ec;
    std::string error;
    const auto file = resources.locate(path, error);
    // A controller without an animation file is a normal case and passes without a warning; only a
    // file that exists but fails to load is reported below.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        return;
    }
    set_ = resources.loadAsset<AnimationSet>(path, &error);
    if (!set_) {
        Log::warning("Animator \"" + controller + "\" on " + objectPath(gameObject()) + ": " +
                     error);
    }
}

void Animator::update() {
    float dt = unscaledTime ? engine().time().unscaledDeltaTime() : deltaTime();
    // Runs before the test for a set, so playbackTime() advances for its readers even when nothing
    // is animated here.
    playbackTime_ += dt * speed;
    if (!set_) {
        return;
    }
    // Binding waits for the first update, so the rest pose is the one the objects have by then,
    // not the one at creation.
    if (!bound_) {
        bind();
    }
    // The choice depends on the parameters alone, so it stands until one of them is set.
    if (selectedVersion_ != paramsVersion_) {
        // The two versions start out different, so the first update chooses a state even if no
        // parameter was ever set.
        selectedVersion_ = paramsVersion_;
        const AnimationState* chosen = select();
        // Choosing the same state again leaves its start time alone: setting a parameter does not
        // restart a clip that still applies.
        if (chosen != state_) {
            state_ = chosen;
            stateStart_ = playbackTime_;
        }
    }
    if (state_) {
        float elapsed = playbackTime_ - stateStart_;
        if (state_->desync) {
            // With a length of 0.4 and a phase of 0.25, this object starts 0.1 s into the clip.
            elapsed += state_->length * phaseOf(gameObject().sequence());
        }
        // apply() reads tracks_ by binding index, so the list has to be rebuilt for a new state
        // before it runs.
        if (matched_ != state_) {
            match(*state_);
        }
        apply(state_->clipTime(elapsed));
    } else {
        // No state matches: the identity values bring the bound channels back to their rest pose.
        for (Binding& b : bindings_) {
            write(b, AnimationSet::identity(b.channel));
        }
    }
}

float Animator::numeric(const std::string& name) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        return 0.0f;
    }
    return std::visit(
        [](const auto& v) -> float {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, TriggerValue>) {
                return v.set ? 1.0f : 0.0f;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? 1.0f : 0.0f;
            } else {
                return static_cast<float>(v);
            }
        },
        it->second);
}

// Returns the first state whose conditions all hold, so the order in the data is the priority. The
// comparison is exact, so a fractional parameter has to be set to the very value the data names.
const AnimationState* Animator::select() const {
    for (const AnimationState& s : set_->states) {
        bool match = true;
        for (const AnimationCondition& c : s.when) {
            match = match && numeric(c.parameter) == c.value;
        }
        if (match) {
            return &s;
        }
    }
    return nullptr;
}

// Makes one binding per pair of target and channel across all states, not just the current one.
// That way a state without a track for a channel still resets what an earlier state moved there.
void Animator::bind() {
    // Set before the search and not cleared later, so a missing object is reported in this pass
    // only, not in each frame.
    bound_ = true;
    for (const AnimationState& s : set_->states) {
        for (const AnimationTrack& t : s.tracks) {
            bool known = false;
            for (const Binding& b : bindings_) {
                known = known || (b.target == t.target && b.channel == t.channel);
            }
            if (known) {
                continue;
            }
            Binding b{t.target, t.channel};
            b.object = findPath(gameObject(), t.target);
            if (!b.object) {
                Log::warning("Animator \"" + controller + "\" on " + objectPath(gameObject()) +
                             ": no object \"" + t.target + "\" to animate");
                continue;
            }
            const Transform& tr = b.object->transform();
            b.restPosition = tr.localPosition();
            b.restRotation = tr.localRotation();
            b.restScale = tr.localScale();
            bindings_.push_back(std::move(b));
        }
    }
}

void Animator::match(const AnimationState& state) {
    matched_ = &state;
    // Null entries stay for the bindings this state has no track for. If it has two tracks for the
    // same pair, the first one drives it.
    tracks_.assign(bindings_.size(), nullptr);
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        for (const AnimationTrack& t : state.tracks) {
            if (t.channel == bindings_[i].channel && t.target == bindings_[i].target) {
                tracks_[i] = &t;
                break;
            }
        }
    }
}

void Animator::apply(float clipSeconds) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        const AnimationTrack* t = tracks_[i];
        write(b, t ? t->sample(clipSeconds) : AnimationSet::identity(b.channel));
    }
}

void Animator::write(Binding& b, const Vec3& value) {
    // Only changes are written, so that a pose the game sets itself (the skin put back at the
    // kick) stands until the animation moves that channel again.
    if (b.hasWritten && b.written == value) {
        return;
    }
    b.written = value;
    b.hasWritten = true;
    Transform& tr = b.object->transform();
    switch (b.channel) {
    case AnimChannel::Position:
        // Values build on the stored rest pose, never on the current one, so nothing adds up over
        // the frames. A rest scale of 2 with a factor of 1.08 gives 2.16 each time.
        tr.setLocalPosition(b.restPosition + value);
        break;
    case AnimChannel::Rotation:
        // The value multiplies on the right, so it turns about the object's own axes as they stand
        // at rest.
        tr.setLocalRotation(b.restRotation * eulerDegrees(value));
        break;
    case AnimChannel::Scale:
        tr.setLocalScale(b.restScale * value);
        break;
    }
}

void Animator::setInteger(const std::string& name, int value) {
    // Replaces the value together with its type: after setFloat() on the same name, getInteger()
    // returns 0.
    params_[name] = value;
    changed();
}
void Animator::setBool(const std::string& name, bool value) {
    params_[name] = value;
    changed();
}
void Animator::setFloat(const std::string& name, float value) {
    params_[name] = value;
    changed();
}
void Animator::setTrigger(const std::string& name) {
    // Choosing a state does not use the trigger up; it stays set until resetTrigger() or another
    // setter replaces it.
    params_[name] = TriggerValue{true};
    changed();
}
void Animator::resetTrigger(const std::string& name) {
    params_[name] = TriggerValue{false};
    changed();
}

int Animator::getInteger(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) {
        // Yields null when the parameter holds another type, so the typed getters fall back to
        // their default and do not convert; numeric() does.
        if (auto* v = std::get_if<int>(&it->second)) {
            return *v;
        }
    }
    return 0;
}

bool Animator::getBool(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) {
        if (auto* v = std::get_if<bool>(&it->second)) {
            return *v;
        }
    }
    return false;
}

float Animator::getFloat(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) {
        if (auto* v = std::get_if<float>(&it->second)) {
            return *v;
        }
    }
    return 0.0f;
}

bool Animator::getTrigger(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) {
        if (auto* v = std::get_if<TriggerValue>(&it->second)) {
            return v->set;
        }
    }
    return false;
}

Json Animator::parameter(const std::string& name) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        return nullptr;
    }
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, TriggerValue>) {
                // A trigger is dumped as a plain true or false, so the JSON does not tell it from
                // a bool parameter.
                return v.set;
            } else {
                return v;
            }
        },
        it->second);
}

} // namespace engine
