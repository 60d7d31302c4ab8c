#pragma once
// The engine's diagnostic stream: info and warning lines, texts exactly as the caller wrote them.
// Sinks receive every line; the default sink writes to stderr. Tests attach a LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // The stderr sink; off for quiet tools and tests that capture.
    static void setEchoToStderr(bool on);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // The texts only, in order.
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

} // namespace engine
