/*
 * Mutes audio track 0 of the object's video player, if there is one.
 */
#include "track/effects/MuteVideoPlayer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/VideoPlayer.h"

namespace game {

void MuteVideoPlayer::start() {
    if (auto* player = object().get<engine::VideoPlayer>()) player->setDirectAudioMute(0, true);
}

}  // namespace game
