// The colours every screen shares, so both front-ends keep one look: one name for each role.
#pragma once

#include <glm/glm.hpp>

namespace game {

// Buttons.
inline const glm::vec4 kBlue{0.16f, 0.45f, 0.95f, 1.0f};    // ordinary buttons
inline const glm::vec4 kGreen{0.15f, 0.7f, 0.3f, 1.0f};     // the way on: play, buy, next
inline const glm::vec4 kRed{0.85f, 0.2f, 0.15f, 1.0f};      // leaving, closing, warnings
inline const glm::vec4 kGrey{0.35f, 0.37f, 0.42f, 1.0f};    // secondary: links, arrows, levels
inline const glm::vec4 kOrange{1.0f, 0.55f, 0.1f, 1.0f};    // the splash and its ads
inline const glm::vec4 kLocked{0.22f, 0.23f, 0.28f, 1.0f};  // a locked or coming tile
// Pedals and steering buttons are see-through, so the road shows under the thumbs.
inline const glm::vec4 kHoldButton{0.08f, 0.1f, 0.14f, 0.55f};

// Text.
inline const glm::vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};       // cash, highlights
inline const glm::vec4 kCaption{0.75f, 0.78f, 0.85f, 1.0f};  // labels over values
inline const glm::vec4 kInk{0.08f, 0.09f, 0.12f, 1.0f};      // on light cards and badges

// Surfaces.
inline const glm::vec4 kShade{0.05f, 0.07f, 0.12f, 0.82f};  // a panel over the scene
// The main menus let more of the skyway show through; their buttons carry their own colour.
inline const glm::vec4 kLightShade{0.05f, 0.07f, 0.12f, 0.45f};
inline const glm::vec4 kNight{0.03f, 0.05f, 0.12f, 1.0f};  // the splash's backdrop
inline const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.82f};      // consent and ads over the splash
inline const glm::vec4 kPlate{0.0f, 0.0f, 0.0f, 0.45f};    // top bars, cards on a panel
inline const glm::vec4 kPill{0.0f, 0.0f, 0.0f, 0.5f};      // read-outs over the 3D view
inline const glm::vec4 kCard{0.07f, 0.09f, 0.15f, 0.96f};  // a solid card over a busy view
inline const glm::vec4 kPaper{0.97f, 0.97f, 1.0f, 1.0f};   // the consent form and ad cards
inline const glm::vec4 kTrack{0.16f, 0.18f, 0.22f, 1.0f};  // under a stat or loading bar

// Medals; gold is kGold.
inline const glm::vec4 kSilver{0.8f, 0.83f, 0.88f, 1.0f};
inline const glm::vec4 kBronze{0.8f, 0.5f, 0.25f, 1.0f};
inline const glm::vec4 kNoMedal{1.0f, 1.0f, 1.0f, 0.15f};
inline const glm::vec4 kMedalInk{0.2f, 0.14f, 0.02f, 1.0f};  // on a medal's face

// Pictures drawn from plain shapes (the steering choice, the padlock).
inline const glm::vec4 kTile{0.12f, 0.15f, 0.22f, 1.0f};
inline const glm::vec4 kMetal{0.85f, 0.86f, 0.9f, 1.0f};  // a phone's body, a rim, a shackle
inline const glm::vec4 kScreen{0.09f, 0.13f, 0.2f, 1.0f};
inline const glm::vec4 kRoad{0.3f, 0.33f, 0.4f, 1.0f};

// The fireworks' shells, brighter than anything on a panel.
inline const glm::vec4 kShellRed{1.0f, 0.35f, 0.25f, 1.0f};
inline const glm::vec4 kShellGold{1.0f, 0.85f, 0.35f, 1.0f};
inline const glm::vec4 kShellGreen{0.2f, 0.95f, 0.3f, 1.0f};
inline const glm::vec4 kShellBlue{0.25f, 0.45f, 1.0f, 1.0f};
inline const glm::vec4 kShellPink{1.0f, 0.45f, 0.9f, 1.0f};
inline const glm::vec4 kShellViolet{0.6f, 0.3f, 1.0f, 1.0f};

}  // namespace game
