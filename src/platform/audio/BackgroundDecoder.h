#pragma once
// Decodes deferred clips on one worker thread of the process, in the order they were queued, so
// that a scene loads without waiting for sounds it does not play at once. A clip needed before
// the worker reached it is decoded by the thread that needs it (AudioClip::prepare), and the
// worker finds it ready and moves on; nothing else is shared with the worker.
//
// The worker starts with the first clip queued and ends with the process. A fork (the level
// checker copies the process for its trials) waits until the worker is between two clips, so
// that the copy inherits no clip half decoded; the copy has no worker and decodes its clips when
// they are first needed. A build without threads (the web page) does the same.
#include <memory>

namespace engine {

class AudioClip;

class BackgroundDecoder {
public:
    // Queues a clip that is not ready; one that has gone by the worker's turn is skipped.
    static void queue(std::weak_ptr<AudioClip> clip);
    // Blocks until every queued clip is decoded (at once without a worker). For tests and tools.
    static void waitIdle();
};

} // namespace engine
