#include "track/effects/EffectComponents.h"

#include <string>
#include <utility>

#include "track/effects/EnableDepthInForwardCamera.h"
#include "track/effects/Liner.h"
#include "track/effects/MuteVideoPlayer.h"
#include "track/effects/ScrollingTextures.h"
#include "track/effects/billboard_.h"
#include "track/effects/lightFlareEffect.h"

namespace game {
namespace {

// The fields live in the shared base, so their types are named for the member conversion.
template <class T>
void addScroller(engine::ComponentRegistry& registry, std::string name) {
    registry.add<T>(std::move(name))
        .template field<float>("horizontalScrollSpeed", &T::horizontalScrollSpeed)
        .template field<float>("verticalScrollSpeed", &T::verticalScrollSpeed)
        .template field<bool>("scroll", &T::scroll);
}

}  // namespace

// CAREFFECT, RenderPipelineSettings and NavMeshBaker name templates, pipeline assets and
// components, which level data cannot express; scene builders set those up in code.
void registerEffectComponents(engine::ComponentRegistry& registry) {
    registry.add<lightFlareEffect>("lightFlareEffect").field("time_", &lightFlareEffect::time_);
    registry.add<billboard_>("billboard_").field("rotateY_only", &billboard_::rotateY_only);
    registry.add<Liner>("Liner")
        .field("OtherObject", &Liner::OtherObject)
        .field("RopeWidth", &Liner::RopeWidth);
    addScroller<ScrollingTextures>(registry, "ScrollingTextures");
    addScroller<ScrollingTexturesNew>(registry, "ScrollingTexturesNew");
    registry.add<EnableDepthInForwardCamera>("EnableDepthInForwardCamera");
    registry.add<MuteVideoPlayer>("MuteVideoPlayer");
}

}  // namespace game
