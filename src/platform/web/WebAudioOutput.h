#pragma once
// The browser's sound output: the software mixer's 48 kHz stereo stream, queued a little ahead
// of what Web Audio plays. Browsers start sound only from a player's gesture, so the output
// opens on the first one (start); until then, and for good in a browser without Web Audio (one
// log line), the audio system keeps time itself and the game plays silently. The mixer runs on
// the page's one thread: each frame pump mixes what the output will need until the next frames.
#include <vector>

namespace engine {

class AudioSystem;

class WebAudioOutput {
public:
    explicit WebAudioOutput(AudioSystem& audio);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // From a touch, click or key handler; later calls do nothing.
    void start();
    // Once a frame, after the engine's frame.
    void pump();
    // The page hidden or shown again: the output stops playing and goes on.
    void setPageVisible(bool visible);

    // Sound is coming out: the output is open and the browser plays it.
    bool playing() const { return playing_; }

private:
    AudioSystem& audio_;
    bool tried_ = false;
    bool opened_ = false;
    bool playing_ = false;
    std::vector<float> block_; // one pump's mix, reused
};

} // namespace engine
