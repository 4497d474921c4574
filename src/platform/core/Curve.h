// A float-to-float curve through keyframes, straight between them and flat beyond the ends:
// how an animated change eases over its progress.
#pragma once

#include <vector>

namespace engine {

class Curve {
public:
    struct Key {
        float time;
        float value;
    };

    // The straight line from (0, 0) to (1, 1).
    Curve() : keys_{{0.0f, 0.0f}, {1.0f, 1.0f}} {}
    explicit Curve(std::vector<Key> keys);

    static Curve linear(float fromTime, float fromValue, float toTime, float toValue) {
        return Curve({{fromTime, fromValue}, {toTime, toValue}});
    }

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
