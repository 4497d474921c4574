// A rival car's finish rule: the first rival over its finish line, before the player, ends the
// race as lost; the lose banner follows.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class RaceStandings;

class MultiPlayerAICarsCode : public engine::Behaviour<MultiPlayerAICarsCode> {
public:
    static constexpr const char* kFinishTag = "finishlinetrig";

    // Kept for the rival's name card; the race itself does not read them.
    std::vector<engine::Ref<engine::SceneObject>> Avatars;
    std::vector<engine::Ref<engine::SceneObject>> Flags;
    std::string namefromProfile;
    engine::Ref<engine::SceneObject> ProfileAvatar;
    engine::Ref<engine::SceneObject> ProfileFlag;
    engine::Ref<engine::Text> nameSetText;

    engine::Ref<RaceStandings> standings;

    void onTriggerEnter(engine::Collider& other) override;

    void showlosebar();
    void failbooldelay();

    static constexpr auto operations = engine::operations(
        engine::operation("showlosebar", &MultiPlayerAICarsCode::showlosebar),
        engine::operation("failbooldelay", &MultiPlayerAICarsCode::failbooldelay));

private:
    // Whether this rival's finish decides the race: the player and no other rival is over
    // the line yet.
    bool beatsThePlayer() const;

    bool crossed_ = false;
};

}  // namespace game
