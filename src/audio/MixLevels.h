#pragma once
// Muffles the game's sound while a run is paused: a lower low-pass cutoff and half the music
// volume on the master mixer, both put back when the run resumes or returns to the menu. The
// release puts back the cutoff and the volume the master mixer had before the muffle (unfiltered
// and at full volume, as the mixer data leaves it), so sound is muffled only while paused. A muffle
// still pending when the play scene is left or the game quits is put back too, before the stores'
// last flush, so the player's music volume is never left halved.
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"

#include <memory>

class MixLevels : public engine::Component {
public:
    std::shared_ptr<engine::AudioMixer> masterMixer; // exposes "CutoffFreq" and "volume"
    float muffledSound = 5000.0f;                    // Hz, the cutoff while muffled
    bool _soundChanged = false; // the music volume was halved and not yet restored

    static void reflect(engine::Reflect<MixLevels>& r);
    void destroyed() override;
    void quitting() override;

    // The pause screen's buttons.
    void changeMuffle();
    void backToNormal();

private:
    // Set by a muffle, cleared by a release: what leaving or quitting must undo.
    bool muffled_ = false;
    // Hz, the master mixer's cutoff when the first muffle of a pause came.
    float cutoffBeforeMuffle_ = engine::AudioMixer::kDefaultCutoffHz;
    // dB, the master mixer's volume then.
    float volumeBeforeMuffle_ = 0.0f;
};
