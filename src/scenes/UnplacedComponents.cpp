/*
 * Keeps a fixed table of component class names with the reason each is left out of the scenes. One
 * function hands out the whole table, the other searches it for a single name.
 */
#include "scenes/UnplacedComponents.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

constexpr std::string_view kNoLevelHasIt = "no shipped level carries this hurdle";

// The search goes from the front and compares whole names, case included, so the order is free,
// and of two entries with one name the first would win.
constexpr std::array kUnplaced{
    UnplacedComponent{"GameplayLvls", "switches the levels of a test scene; none ships"},
    // Alternatives to what the scenes use.
    UnplacedComponent{"LevelScript", "the menu picks levels on its four grids instead"},
    UnplacedComponent{"store_final", "the garage is the ten-car store with its paint shop"},
    UnplacedComponent{"CustomizationScript", "paint is bought in the store's paint shop"},
    UnplacedComponent{"scroll", "the store's carousel scrolls by itself"},
    UnplacedComponent{"CameraRotateAround", "no scene turns a camera round the car"},
    UnplacedComponent{"ScrollingTexturesNew", "the levels scroll with ScrollingTextures"},
    UnplacedComponent{"TestAds", "debug ad buttons, kept out of the shipped scenes"},
    UnplacedComponent{"RewardAdFilter", "nothing reads the reward kind it would keep"},
    // One-shot settings for what this renderer and these scenes do not have.
    UnplacedComponent{"EnableDepthInForwardCamera", "the renderer needs no depth texture"},
    UnplacedComponent{"RenderPipelineSettings", "the renderer has one pipeline"},
    UnplacedComponent{"MuteVideoPlayer", "no scene plays a video"},
    UnplacedComponent{"NavMeshBaker", "nothing walks on navigation meshes"},
    // Hurdle animators that the level files could use but do not.
    UnplacedComponent{"boxhurdlerotatex", kNoLevelHasIt},
    UnplacedComponent{"circletubehurdleanim", kNoLevelHasIt},
    UnplacedComponent{"fan2", kNoLevelHasIt},
    UnplacedComponent{"FanRotation", kNoLevelHasIt},
    UnplacedComponent{"hammerstandrotateanim", kNoLevelHasIt},
    UnplacedComponent{"planefanhurdleanim", kNoLevelHasIt},
    UnplacedComponent{"rodboxrotatelvl12", kNoLevelHasIt},
    UnplacedComponent{"rodhurdlerotatetrack2", kNoLevelHasIt},
    UnplacedComponent{"rotatecircle1", kNoLevelHasIt},
    UnplacedComponent{"scififananim", kNoLevelHasIt},
    UnplacedComponent{"windmillanim", kNoLevelHasIt},
};

}  // namespace

// The span views a constant that lives as long as the program, so callers may keep it and the
// views inside it.
std::span<const UnplacedComponent> unplacedComponents() {
    return kUnplaced;
}

std::string_view whyUnplaced(std::string_view name) {
    const auto* found = std::find_if(kUnplaced.begin(), kUnplaced.end(),
                                     [name](const UnplacedComponent& c) { return c.name == name; });
    // An empty result only means that the name is not in the table: "fan2" gives the shared hurdle
    // reason, while "Fan2" or a misspelt class gives an empty view, just as a placed class does.
    return found == kUnplaced.end() ? std::string_view{} : found->reason;
}

}  // namespace game
