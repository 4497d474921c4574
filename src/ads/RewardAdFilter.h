// Which reward a rewarded video is meant for. Nothing reads the kind yet; the component only
// keeps the last one asked for.
#pragma once

#include "platform/core/Component.h"

namespace game {

enum class AdFilterType { UpGradeChAd = 0, UpSpeedChAd = 1, BonusCashAd = 2 };

class RewardAdFilter : public engine::Behaviour<RewardAdFilter> {
public:
    static inline RewardAdFilter* Instance = nullptr;

    game::AdFilterType AdFilterType = game::AdFilterType::UpGradeChAd;

    void awake() override;
    void onDestroy() override;

    void SyncAdFilter(game::AdFilterType filtertype) { AdFilterType = filtertype; }

    static constexpr auto operations = engine::operations();
};

}  // namespace game
