#pragma once
// The engine's diagnostic stream: info and warning lines, texts exactly as the caller wrote them.
// Sinks receive every line; the terminal (stderr) shows the warnings, and the info lines too only
// when asked for (a player starting the game from a terminal is not flooded with them). Tests
// attach a LogCapture.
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
    // The least level stderr shows: Warning by default, Info for `--verbose`.
    static void setTerminalLevel(LogLevel lowest);
    // Info when the environment asks for the info lines (KICKCHAIN_LOG=debug or info), else
    // Warning.
    static LogLevel terminalLevelFromEnvironment();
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
