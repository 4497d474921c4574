// A preference store that a test can stop between two writes, as a killed game stops. Writes
// grouped by transaction() are then undone together, as a store on disk keeps none of them;
// writes outside a transaction stay as far as they got.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace testing_support {

class StoppingPreferenceStore final : public engine::PreferenceStore {
public:
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("the game was stopped here") {}
    };

    // The write after the next `count` writes throws Stopped, and so does every later one.
    void stopAfterWrites(int count) { budget_ = count; }
    bool stopped() const { return stopped_; }
    // Outer transactions that ran to their end.
    int transactions() const { return committed_; }

    std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
    float getFloat(std::string_view key) const override { return values_.getFloat(key); }
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    bool hasInt(std::string_view key) const override { return values_.hasInt(key); }

    void setInt(std::string_view key, std::int32_t value) override {
        write([&, old = values_.getInt(key), k = std::string(key)] {
            values_.setInt(k, value);
            return [this, k, old] { values_.setInt(k, old); };
        });
    }
    void setFloat(std::string_view key, float value) override {
        write([&, old = values_.getFloat(key), k = std::string(key)] {
            values_.setFloat(k, value);
            return [this, k, old] { values_.setFloat(k, old); };
        });
    }
    void setString(std::string_view key, std::string_view value) override {
        write([&, old = values_.getString(key), k = std::string(key)] {
            values_.setString(k, value);
            return [this, k, old] { values_.setString(k, old); };
        });
    }

    void transaction(const std::function<void()>& writes) override {
        if (depth_ > 0) {
            writes();
            return;
        }
        ++depth_;
        undo_.clear();
        try {
            writes();
        } catch (...) {
            for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
                (*it)();
            undo_.clear();
            depth_ = 0;
            throw;
        }
        undo_.clear();
        depth_ = 0;
        ++committed_;
    }

private:
    // `apply` makes the write and returns how to take it back.
    void write(const std::function<std::function<void()>()>& apply) {
        if (budget_) {
            if (*budget_ <= 0) {
                stopped_ = true;
                throw Stopped();
            }
            --*budget_;
        }
        auto undo = apply();
        if (depth_ > 0) undo_.push_back(std::move(undo));
    }

    engine::MemoryPreferenceStore values_;
    std::optional<int> budget_;
    bool stopped_ = false;
    int depth_ = 0;
    int committed_ = 0;
    std::vector<std::function<void()>> undo_;
};

}  // namespace testing_support
