/*
 * The components do no work of their own beyond leaving traces: hooks write "label.hook" to one
 * list, and Linker has fields of several kinds for the loader to fill. Each reflect function lists
 * what JSON and calls by name can reach.
 */
#pragma once
// Test components that append what the engine calls to a shared list.
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace coretest {

// The static sits in an inline function, so every source file of the test program shares one list.
// It is never emptied by itself.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

class Recorder : public engine::Component {
public:
    std::string label;
    int order = 0;

    static void reflect(engine::Reflect<Recorder>& r) {
        r.field("label", &Recorder::label).op("poke", &Recorder::poke);
    }
    void created() override { calls().push_back(label + ".created"); }
    void start() override { calls().push_back(label + ".start"); }
    void update() override { calls().push_back(label + ".update"); }
    void physicsStep() override { calls().push_back(label + ".physics"); }
    void destroyed() override { calls().push_back(label + ".destroyed"); }
    void poke() { calls().push_back(label + ".poke"); }
};

// Runs before Recorder.
class EarlyRecorder : public Recorder {
public:
    static void reflect(engine::Reflect<EarlyRecorder>& r) { r.field("label", &Recorder::label); }
};

class Linker : public engine::Component {
public:
    // Filled from {"ref": id}; the field's type decides whether the object or its component is
    // stored.
    engine::GameObject* other = nullptr;
    Recorder* recorder = nullptr;
    engine::TemplateRef child;
    std::vector<float> numbers;
    int count = 0;
    static void reflect(engine::Reflect<Linker>& r) {
        r.field("other", &Linker::other)
            .field("recorder", &Linker::recorder)
            .field("child", &Linker::child)
            .field("numbers", &Linker::numbers)
            .field("count", &Linker::count)
            .op("add", &Linker::add)
            .op("total", &Linker::total);
    }
    void add(int n, float scale, bool twice, std::string tag) {
        // The product is cut to a whole number before doubling: 3 * 0.5 with twice set gives 1 * 2
        // = 2, not 3.
        count += static_cast<int>(static_cast<float>(n) * scale) * (twice ? 2 : 1);
        calls().push_back("add " + tag);
    }
    int total() { return count; }
};

void registerTestComponents();

} // namespace coretest
