/*
 * Passes each line to the attached sinks, which store it, print it or append it to a file. Log and
 * CaptureSink each guard their own list with a mutex. FileSink keeps its own count of the bytes in
 * the file and starts a fresh one when that count reaches the limit.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "debug";
}

void Log::write(LogLevel level, std::string_view line) {
    // Copy the sink list so a sink may log or detach without deadlocking.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        sinks = sinks_;
    }
    // The copied pointers keep each sink alive through the loop, so a sink detached meanwhile may
    // still receive this line.
    for (const auto& sink : sinks)
        sink->write(level, line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::removeSink(const LogSink& sink) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [&](const auto& s) { return s.get() == &sink; });
}

void CaptureSink::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(line)});
}

bool CaptureSink::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice counts once.
int CaptureSink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

std::vector<CaptureSink::Line> CaptureSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void CaptureSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void StderrSink::write(LogLevel level, std::string_view line) {
    std::cerr << '[' << toString(level) << "] " << line << '\n';
}

FileSink::FileSink(const std::filesystem::path& path, std::uintmax_t maxBytes)
    : path_(path), maxBytes_(maxBytes), out_(path, std::ios::app) {
    std::error_code error;
    const auto existing = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as zero.
    size_ = error ? 0 : existing;
    // A file left full by an earlier run is set aside before this run adds to it.
    if (out_ && size_ >= maxBytes_) rotate();
}

std::filesystem::path FileSink::rotatedPath(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated += ".1";
    return rotated;
}

void FileSink::write(LogLevel level, std::string_view line) {
    if (!out_) return;
    const std::string_view tag = toString(level);
    out_ << '[' << tag << "] " << line << '\n';
    out_.flush();
    // A warning of 10 characters adds 7 + 10 + 4 = 21 bytes.
    size_ += tag.size() + line.size() + 4;  // "[", "] " and the line end
    // Checked after writing, so a line is never split between files and the last one may overshoot
    // the limit.
    if (size_ >= maxBytes_) rotate();
}

// The stream is closed before the rename because an open one would keep writing to the renamed
// file on POSIX systems.
void FileSink::rotate() {
    out_.close();
    std::error_code error;
    std::filesystem::rename(path_, rotatedPath(path_), error);
    // If the rename failed the file is started over rather than left to grow.
    out_.open(path_, std::ios::trunc);
    size_ = 0;
}

}  // namespace engine
