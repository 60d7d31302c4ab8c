#include "platform/anim/Animator.h"

namespace engine {

void Animator::reflect(Reflect<Animator>& r) {
    r.field("speed", &Animator::speed).field("controller", &Animator::controller);
}

void Animator::update() {
    playbackTime_ += deltaTime() * speed;
}

void Animator::setInteger(const std::string& name, int value) {
    params_[name] = value;
}
void Animator::setBool(const std::string& name, bool value) {
    params_[name] = value;
}
void Animator::setFloat(const std::string& name, float value) {
    params_[name] = value;
}
void Animator::setTrigger(const std::string& name) {
    params_[name] = TriggerValue{true};
}
void Animator::resetTrigger(const std::string& name) {
    params_[name] = TriggerValue{false};
}

int Animator::getInteger(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) {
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
                return v.set;
            } else {
                return v;
            }
        },
        it->second);
}

} // namespace engine
