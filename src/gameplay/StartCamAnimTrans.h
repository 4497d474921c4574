// The helicopter intro that carries a show car onto the start point.
#pragma once

#include "platform/core/Component.h"

namespace game {

class StartCamAnimTrans : public engine::Behaviour<StartCamAnimTrans> {
public:
    static inline StartCamAnimTrans* instance = nullptr;

    static constexpr auto operations = engine::operations();

    void start() override;
    void onDestroy() override;
};

}  // namespace game
