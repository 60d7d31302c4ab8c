/*
 * Sends each line to stderr, if echo is on and the level is high enough, and then to the sinks in
 * the order they were added. Echo and terminal level do not affect the sinks. The settings and the
 * sink list live in one state shared by the whole process, and LogCapture is a sink that lasts as
 * long as its object.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel terminalLevel = LogLevel::Warning;
};

int rank(LogLevel level) {
    return level == LogLevel::Info ? 0 : 1;
}

// The state is built on first use, so a line logged while other static objects are being
// constructed finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // A string_view need not end in a zero byte; the copy gives c_str() one.
    LogLine line{level, std::string(text)};
    if (s.echo && rank(level) >= rank(s.terminalLevel)) {
        std::fprintf(stderr, "%s: %s\n", level == LogLevel::Info ? "info" : "warning",
                     line.text.c_str());
    }
    // A sink may remove itself while being called; iterate over a copy.
    auto sinks = s.sinks;
    for (auto& entry : sinks) {
        entry.sink(line);
    }
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids count up and are not handed out again, so removing an old id cannot take away a newer
    // sink.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    sinks.erase(
        std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
        sinks.end());
}

void Log::setEchoToStderr(bool on) {
    state().echo = on;
}

void Log::setTerminalLevel(LogLevel lowest) {
    state().terminalLevel = lowest;
}

LogLevel Log::terminalLevelFromEnvironment() {
    const char* asked = std::getenv("KICKCHAIN_LOG");
    // An unset variable counts as empty text and so gives Warning.
    const std::string level = asked ? asked : "";
    return level == "debug" || level == "info" ? LogLevel::Info : LogLevel::Warning;
}

LogCapture::LogCapture() {
    // The sink holds the address of this object, which is why the destructor has to remove it.
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) {
        out.push_back(l.text);
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    // Compares whole texts: "goal" does not match the line "goal scored".
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

} // namespace engine
