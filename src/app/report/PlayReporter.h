// Tells a headless run as it happens, one line per event in the shape of ReportLines.h: what
// every run has (scene changes, ads, analytics, the autopilot taking the car), and through
// each front-end's own reporter what its levels do.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "scenes/SceneCatalog.h"

namespace engine {
class Autopilot;
class SceneObject;
}  // namespace engine

namespace game {
class DriveHud;
}

namespace app::report {

class PlayReporter : public engine::RuntimeService {
public:
    explicit PlayReporter(std::ostream& out) : out_(out) {}

    void render(engine::Runtime& runtime) final;
    // The level on show has ended and its result was told.
    virtual bool resultTold() const = 0;

protected:
    virtual void watchLevel(engine::Runtime& runtime) = 0;
    // Tells when the player's car gets an autopilot.
    void watchDriver(const engine::SceneObject* car);
    void tell(const std::string& lines);
    // The level's end: a win's reward, the balance after it and the level's clock, if any.
    void tellResult(bool won, int reward, int cash, const game::DriveHud* clock);

private:
    void watchScene(engine::Runtime& runtime);
    void watchAds(engine::Runtime& runtime);
    void watchAnalytics(engine::Runtime& runtime);

    std::ostream& out_;
    std::string scene_;
    std::string shownAd_;
    std::string banners_;
    std::size_t analyticsSeen_ = 0;
    engine::Ref<const engine::Autopilot> autopilot_;
};

// The reporter of a front-end's levels.
std::unique_ptr<PlayReporter> makeReporter(game::FrontEnd frontEnd, std::ostream& out);

}  // namespace app::report
