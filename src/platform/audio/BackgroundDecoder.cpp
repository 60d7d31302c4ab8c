#include "platform/audio/BackgroundDecoder.h"

#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <pthread.h>
#include <system_error>
#define KC_DECODER_THREAD 1
#endif

namespace engine {
namespace {

// What the worker and the threads queueing for it share, all under mutex.
class Decoder {
public:
    void queue(std::weak_ptr<AudioClip> clip) {
        std::lock_guard<std::mutex> hold(mutex_);
        jobs_.push_back(std::move(clip));
        if (!worker_ && !noWorker_) {
            start();
        }
        wake_.notify_one();
    }

    void waitIdle() {
        std::unique_lock<std::mutex> hold(mutex_);
        if (!worker_) {
            std::deque<std::weak_ptr<AudioClip>> jobs;
            jobs.swap(jobs_);
            hold.unlock();
            for (auto& job : jobs) {
                if (auto clip = job.lock()) {
                    clip->prepare();
                }
            }
            return;
        }
        idle_.wait(hold, [this] { return jobs_.empty() && !busy_; });
    }

    // The end of the process: the clip in hand is finished, the rest are left.
    void stop() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_one();
        if (worker_ && worker_->joinable()) {
            worker_->join();
        }
    }

    // In a forked copy the worker does not exist: its thread object, and the condition variables
    // it may have been waiting on, must never be joined or destroyed there.
    bool forkedCopy() const { return forkedCopy_; }

#ifdef KC_DECODER_THREAD
    // Fork handlers: the forking thread holds mutex from the moment the worker is between
    // clips until the fork is done, so no clip's decoding lock is copied held.
    void beforeFork() {
        std::unique_lock<std::mutex> hold(mutex_);
        idle_.wait(hold, [this] { return !busy_; });
        (void)hold.release();
    }
    void afterForkInParent() {
        mutex_.unlock();
    }
    void afterForkInCopy() {
        (void)worker_.release();
        noWorker_ = true;
        forkedCopy_ = true;
        mutex_.unlock();
    }
#endif

private:
    void start() {
#ifdef KC_DECODER_THREAD
        static std::once_flag handlers;
        std::call_once(handlers, [] {
            pthread_atfork([] { instance().beforeFork(); }, [] { instance().afterForkInParent(); },
                           [] { instance().afterForkInCopy(); });
        });
        try {
            worker_ = std::make_unique<std::thread>([this] { run(); });
        } catch (const std::system_error&) {
            // No thread to be had: every clip is decoded when first needed.
            noWorker_ = true;
        }
#else
        noWorker_ = true;
#endif
    }

    void run() {
        std::unique_lock<std::mutex> hold(mutex_);
        for (;;) {
            wake_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            std::weak_ptr<AudioClip> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            hold.unlock();
            // The clip may be released by its last owner here, which frees it on this thread.
            if (auto clip = job.lock()) {
                clip->prepare();
            }
            hold.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

public:
    static Decoder& instance();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::weak_ptr<AudioClip>> jobs_;
    std::unique_ptr<std::thread> worker_;
    bool busy_ = false;
    bool stopping_ = false;
    bool noWorker_ = false;
    bool forkedCopy_ = false;
};

// Made on first use and ended with the process, after the worker stopped; a forked copy leaves
// it as it is (see forkedCopy).
Decoder& Decoder::instance() {
    struct Holder {
        Decoder* decoder = new Decoder();
        ~Holder() {
            if (!decoder->forkedCopy()) {
                decoder->stop();
                delete decoder;
            }
        }
    };
    static Holder holder;
    return *holder.decoder;
}

} // namespace

void BackgroundDecoder::queue(std::weak_ptr<AudioClip> clip) {
    Decoder::instance().queue(std::move(clip));
}

void BackgroundDecoder::waitIdle() {
    Decoder::instance().waitIdle();
}

} // namespace engine
