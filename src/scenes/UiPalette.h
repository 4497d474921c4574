// The colours every screen shares, so both front-ends keep one look.
#pragma once

#include <glm/glm.hpp>

namespace game {

inline const glm::vec4 kBlue{0.16f, 0.45f, 0.95f, 1.0f};     // ordinary buttons
inline const glm::vec4 kGreen{0.15f, 0.7f, 0.3f, 1.0f};      // the way on: play, buy, next
inline const glm::vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};       // cash, highlights
inline const glm::vec4 kCaption{0.75f, 0.78f, 0.85f, 1.0f};  // labels over values
inline const glm::vec4 kPill{0.0f, 0.0f, 0.0f, 0.5f};        // read-outs over the 3D view
inline const glm::vec4 kSilver{0.8f, 0.83f, 0.88f, 1.0f};    // medals; gold is kGold
inline const glm::vec4 kBronze{0.8f, 0.5f, 0.25f, 1.0f};
inline const glm::vec4 kNoMedal{1.0f, 1.0f, 1.0f, 0.15f};

}  // namespace game
