/*
 * Plays at most one sound for a trigger entry of the ball: the goal sound for an object with a
 * Goal, else the knock-down sound for an obstacle that the ball's power topples. start looks up
 * the AudioManager on the shared object; without it the entries stay silent.
 */
#include "run/BallSounds.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "run/Goal.h"
#include "run/MovimentPlayer.h"
#include "world/DetectaColisao.h"

void BallSounds::reflect(engine::Reflect<BallSounds>& r) {
    r.field("goalSound", &BallSounds::goalSound)
        .field("knockDownSound", &BallSounds::knockDownSound);
}

void BallSounds::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audio_ = shared ? shared->getComponent<AudioManager>() : nullptr;
    ball_ = gameObject().getComponent<MovimentPlayer>();
}

void BallSounds::triggerEnter(engine::GameObject& other) {
    if (!audio_) {
        return;
    }
    if (other.getComponent<Goal>()) {
        audio_->Play(goalSound);
        // Returning here keeps an object that is both goal and obstacle from sounding twice.
        return;
    }
    // A weaker kick ends the run instead, which sounds of its own.
    const DetectaColisao* obstacle = other.getComponent<DetectaColisao>();
    if (obstacle && ball_ && obstacle->knockedDownBy(ball_->power)) {
        audio_->Play(knockDownSound);
    }
}
