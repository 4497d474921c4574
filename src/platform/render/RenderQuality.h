// How much the renderer spends on a frame: shadows, sky detail and effects drop on slow
// machines. Stored by the game under its own key and chosen on the first launch.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

// "low", "medium" or "high"; nothing for other names.
constexpr std::optional<RenderQuality> renderQualityOf(std::string_view name) {
    if (name == "low") return RenderQuality::Low;
    if (name == "medium") return RenderQuality::Medium;
    if (name == "high") return RenderQuality::High;
    return std::nullopt;
}

constexpr std::string_view nameOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            return "high";
    }
    return "medium";
}

}  // namespace engine
