#pragma once
// The frame time a live back end feeds the engine (the window's, the page's): the real seconds
// between two frames on the back end's own clock, clamped so that a stall (a dragged window, a
// slow disk, a page coming back from the background) does not throw the game one huge step. The
// first frame counts as one 60th.
namespace engine {

class FrameClock {
public:
    // The frame time of a frame that begins at `nowSeconds` (any monotonic clock).
    float tick(double nowSeconds);

    static constexpr float kMaxFrameSeconds = 0.1f;
    static constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

private:
    double last_ = 0.0;
    bool first_ = true;
};

} // namespace engine
