// The debug log: game and engine lines fan out to sinks (stderr, a file, a capture for tests).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

std::string_view toString(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

// Thread-safe: SDK stand-ins may log from their worker threads.
class Log {
public:
    void debug(std::string_view line) { write(LogLevel::Debug, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    void write(LogLevel level, std::string_view line);

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const LogSink& sink);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Keeps every line so tests and play scripts can ask what was written.
class CaptureSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void write(LogLevel level, std::string_view line) override;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    std::vector<Line> lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// Writes "[level] line" to stderr.
class StderrSink : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file; a file that cannot be opened makes the sink silent. Some lines come
// every frame, so the file is kept bounded: once it passes `maxBytes` it becomes NAME.1 (the
// older NAME.1 goes) and a fresh file starts, so the log never takes much more than twice that.
class FileSink : public LogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    explicit FileSink(const std::filesystem::path& path,
                      std::uintmax_t maxBytes = kDefaultMaxBytes);
    void write(LogLevel level, std::string_view line) override;
    bool isOpen() const { return out_.is_open(); }

    // Where the previous file goes when this one is full.
    static std::filesystem::path rotatedPath(const std::filesystem::path& path);

private:
    void rotate();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace engine
