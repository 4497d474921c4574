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

FileSink::FileSink(const std::filesystem::path& path) : out_(path, std::ios::app) {}

void FileSink::write(LogLevel level, std::string_view line) {
    if (!out_) return;
    out_ << '[' << toString(level) << "] " << line << '\n';
    out_.flush();
}

}  // namespace engine
