/*
 * Adds the car's pose to the track on the first physics step and then once every kStepsPerPose
 * steps, until stop() or a full track ends it.
 */
#include "gameplay/ghost/GhostRecorder.h"

#include "gameplay/ghost/GhostCodec.h"
#include "platform/core/SceneObject.h"

namespace game {

void GhostRecorder::fixedUpdate() {
    if (!recording_) return;
    if (step_++ % GhostTrack::kStepsPerPose != 0) return;
    // Checked only when another pose is due, so a run of exactly kMaxGhostPoses poses does not
    // count as overflowed.
    if (track_.size() >= kMaxGhostPoses) {
        overflowed_ = true;
        recording_ = false;
        return;
    }
    const engine::Transform& t = object().transform();
    track_.add({t.position(), t.rotation()});
}

GhostTrack GhostRecorder::stop() {
    recording_ = false;
    return track_;
}

}  // namespace game
