/*
 * Keeps one mute flag per audio track; a track outside 0 to count - 1 is ignored when set and
 * reads as unmuted.
 */
#include "platform/render/VideoPlayer.h"

namespace engine {

void VideoPlayer::setDirectAudioMute(int track, bool mute) {
    if (track < 0 || track >= audioTrackCount()) return;
    mutedTracks_[static_cast<std::size_t>(track)] = mute;
}

bool VideoPlayer::directAudioMute(int track) const {
    if (track < 0 || track >= audioTrackCount()) return false;
    return mutedTracks_[static_cast<std::size_t>(track)];
}

}  // namespace engine
