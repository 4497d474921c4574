// The persistent map of the game's progress and settings: text key to one int, float or text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Absent keys read 0, 0.0 and "". Keys are case-sensitive. A key read with another kind than it
// was written with reads the absent value of the kind asked. Writes are visible at once.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // An int was written under `key`: tells a stored 0 from a choice not made yet.
    virtual bool hasInt(std::string_view key) const = 0;

    // Runs `writes` (calls of this store's setters) so that they are kept together: a store on
    // disk keeps all of them or none if the game is stopped halfway. A call inside another joins
    // the outer one.
    virtual void transaction(const std::function<void()>& writes) { writes(); }
};

}  // namespace engine
