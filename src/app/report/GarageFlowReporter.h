// The garage flow's levels as a headless run tells them: the start (the guided first level or a
// mode's level), checkpoints and the result with its reward, cash and time.
#pragma once

#include "app/report/PlayReporter.h"

namespace app::report {

class GarageFlowReporter : public PlayReporter {
public:
    using PlayReporter::PlayReporter;

    bool resultTold() const override { return levelOver_; }

private:
    void watchLevel(engine::Runtime& runtime) override;
    void startLevel(engine::Runtime& runtime);
    void watchResult(engine::Runtime& runtime);

    int levelLoad_ = -1;  // the scene load that brought the level on show
    const engine::SceneObject* checkpoint_ = nullptr;
    bool levelOver_ = false;
};

}  // namespace app::report
