// The level intros on the shipped gameplay scene: the helicopter intro of the first career
// level watched to its landing and skipped, the four-camera intros of the other modes, and a
// pause holding both. The car each hands over must be the player's own and drive on the keys.
#include <string>
#include <vector>

#include "cameras/CameraShake.h"
#include "gameplay/GameManagerFixture.h"
#include "gameplay/StartCamAnimTrans.h"
#include "garage/CarPaints.h"
#include "garage/Car_Manager.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Tap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileCarInput.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

namespace mode = game::mode;
using game::StartCamAnimTrans;

constexpr const char* kSkip = "allGamePlayButtonsClicks(\"skipOnStartbtn\")";

engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes = sceneNames();
    scenes.add("GamePlay", game::buildGamePlayScene);
    return scenes;
}

class LevelIntroTest : public GameManagerFixture {
protected:
    LevelIntroTest() : GameManagerFixture(gamePlayScenes()) {}

    // Opens a level as the menu would, with car 3 bought and painted in its colour 5.
    GameManager& open(int gameMode, int levelIndex) {
        prefs.setInt(game::keys::PurchasedCar(3), 1);
        prefs.setInt(game::keys::SelectedCar, 3);
        prefs.setInt(game::keys::selectedColorCar(4), 5);
        game::MenuManager::singleModeIntValue = gameMode;
        prefs.setInt(game::currentLevelKey(gameMode), levelIndex);
        EXPECT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(1);
        EXPECT_NE(GameManager::instance, nullptr);
        return *GameManager::instance;
    }

    // Runs frames until `done` holds, for at most `seconds`; false at the limit.
    template <class Done>
    bool runUntil(double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i)
            frames(1);
        return done();
    }

    std::string view() const {
        const engine::Camera* main = engine::Camera::main(*runtime);
        return main ? main->object().name() : "(none)";
    }

    // Cars that can be driven: the show cars carry no controller.
    std::size_t drivableCars() { return scene().findComponents<engine::CarController>().size(); }

    bool reachable(const GameManager& gm) const {
        return !engine::whyUnreachable(*runtime, *gm.skipbtn->get<engine::Button>()).has_value();
    }

    // The car handed over is the player's own: dressed in its stored paint, on the player's
    // input, with the follow camera behind it, and it drives off on the Up key.
    void expectThePlayersCarDrives(GameManager& gm, const std::string& carName) {
        ASSERT_TRUE(gm.playerCarfff);
        engine::SceneObject& car = *gm.playerCarfff;
        EXPECT_EQ(car.name(), carName);
        EXPECT_EQ(drivableCars(), 1u);
        EXPECT_NE(car.get<engine::MobileCarInput>(), nullptr);
        EXPECT_EQ(gm.carController, car.get<engine::CarController>());
        EXPECT_EQ(gm.mainCamera->get<engine::FollowCamera>()->target(), &car);
        EXPECT_EQ(view(), "mainCamera");
        if (carName != "bus") {
            const auto* dressing = car.get<game::Car_Manager>();
            ASSERT_NE(dressing, nullptr);
            EXPECT_EQ(dressing->paint.color, game::carPaint(3, 5));
        }
        EXPECT_TRUE(shown(gm.gamePlayPanels[1]));
        EXPECT_FALSE(shown(gm.gamePlayPanels[2])) << "the skip button outlives its intro";

        frames(30);  // settle on the road
        const glm::vec3 before = car.transform().position();
        holdKey(engine::Key::Up, 2.5);
        EXPECT_GT(glm::distance(car.transform().position(), before), 4.0f) << "it did not drive";
    }
};

TEST_F(LevelIntroTest, TheHelicopterLandsTheShowCarAndHandsOverThePlayersOwnCar) {
    GameManager& gm = open(mode::Career, 0);
    ASSERT_NE(StartCamAnimTrans::instance, nullptr);
    const StartCamAnimTrans& intro = *StartCamAnimTrans::instance;

    // The intro has the screen, with only the skip button over it, and no car is driven yet.
    EXPECT_FALSE(gm.playerCarfff);
    EXPECT_EQ(drivableCars(), 0u);
    EXPECT_FALSE(shown(gm.gamePlayPanels[0]));
    EXPECT_FALSE(shown(gm.gamePlayPanels[1]));
    EXPECT_TRUE(reachable(gm));
    EXPECT_EQ(view(), "StartCamAnimTrans");
    ASSERT_EQ(intro.allcarscutscene.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shown(intro.allcarscutscene[i]), i == 3) << "show car " << i;

    // The opening view for 2 s, then the four cameras as the sequence cuts them.
    const struct {
        double at;
        const char* camera;
        bool rope;
        bool balloon;
    } cuts[] = {{1.9, "StartCamAnimTrans", true, false}, {2.2, "firstCamTrans", true, false},
                {5.4, "secondCamTrans", true, false},    {11.2, "secondCamTrans", true, false},
                {11.4, "thirdCamTrans", false, false},   {12.4, "thirdCamTrans", false, true},
                {14.4, "fourthCamTrans", false, true}};
    double now = 1.0 / 60.0;
    for (const auto& cut : cuts) {
        runFor(cut.at - now);
        now = cut.at;
        EXPECT_EQ(view(), cut.camera) << "at " << cut.at << " s";
        EXPECT_EQ(shown(intro.lineRendererObj), cut.rope) << "at " << cut.at << " s";
        EXPECT_EQ(shown(intro.balloonObj), cut.balloon) << "at " << cut.at << " s";
        EXPECT_FALSE(gm.playerCarfff) << "at " << cut.at << " s";
    }
    EXPECT_TRUE(intro.secondCamTrans->get<game::CameraShake>()->enabled());

    // It lands on the start point: the fourth camera shakes, the road cracks, no more skip.
    ASSERT_TRUE(runUntil(6.0, [&] { return shown(intro.groundCracks); }));
    const glm::vec3 landed = intro.carAnim->transform().position();
    const glm::vec3 start = gm.checkpointsave->transform().position();
    EXPECT_LT(glm::length(glm::vec2(landed.x - start.x, landed.z - start.z)), 0.5f);
    EXPECT_NEAR(landed.y, start.y - 0.8f, 0.35f) << "it stopped above the road";
    EXPECT_TRUE(intro.fourthCamTrans->get<game::CameraShake>()->enabled());
    EXPECT_FALSE(gm.skipbtn->get<engine::Button>()->interactable);
    EXPECT_FALSE(gm.playerCarfff);

    ASSERT_TRUE(runUntil(4.5, [&] { return bool(gm.playerCarfff); }));
    EXPECT_TRUE(captured->contains("show player path string : All Player Cars/Car4final"));
    for (const auto& part : {intro.heliAnim, intro.carAnim, intro.fourthCamTrans})
        EXPECT_FALSE(shown(part)) << part->name() << " hangs on after the hand-over";
    expectThePlayersCarDrives(gm, "Car4final");
}

TEST_F(LevelIntroTest, SkippingTheHelicopterEndsItAndGivesOneCar) {
    GameManager& gm = open(mode::Career, 0);
    const StartCamAnimTrans& intro = *StartCamAnimTrans::instance;
    runFor(7.0);  // the helicopter is on its way in with the car on the rope
    ASSERT_TRUE(shown(intro.heliAnim));

    tap(kSkip);
    frames(1);
    EXPECT_FALSE(intro.heliAnim->activeInHierarchy());
    EXPECT_FALSE(intro.carAnim->activeInHierarchy());
    EXPECT_TRUE(shown(gm.gamePlayPanels[0])) << "the preparation panel while the car is made";
    EXPECT_FALSE(reachable(gm)) << "a second press would make a second car";

    ASSERT_TRUE(runUntil(2.2, [&] { return bool(gm.playerCarfff); }));
    const engine::SceneObject* handedOver = gm.playerCarfff.get();
    runFor(15.0);  // well past where the show car would have landed
    EXPECT_EQ(gm.playerCarfff.get(), handedOver);
    EXPECT_FALSE(captured->contains("show player path string"));
    expectThePlayersCarDrives(gm, "Car4final");
}

// The helicopter's hand-over puts the car at the career start object, so it must be the start
// of the level being played. The shipped levels all start on one spot; these start points are
// set apart.
TEST_F(LevelIntroTest, TheCareerStartObjectIsTheStartOfTheLevelPlayed) {
    runtime->assets().add(
        "All Levels/Start Points",
        std::make_shared<engine::Template>("Start Points", [](engine::SceneObject& root) {
            engine::SceneObject& group = root.scene().create("checkpointsaves", &root);
            for (int i = 0; i < 20; ++i) {
                engine::SceneObject& point = root.scene().create(std::to_string(i), &group);
                point.transform().setPosition({0.0f, 20.8f, 4.0f + static_cast<float>(i)});
                point.transform().setEulerAngles({0.0f, static_cast<float>(2 * i), 0.0f});
            }
        }));
    const GameManager& gm = open(mode::Career, 3);
    const engine::Transform& start = gm.checkpointsave->transform();
    EXPECT_LT(glm::distance(start.position(), glm::vec3(0.0f, 20.8f, 7.0f)), 1e-4f);
    EXPECT_NEAR(start.eulerAngles().y, 6.0f, 1e-3f);
}

struct CamerasCase {
    const char* name;
    int gameMode;
    int levelIndex;
    const char* car;
};

class FourCameraIntroTest : public LevelIntroTest,
                            public ::testing::WithParamInterface<CamerasCase> {};

TEST_P(FourCameraIntroTest, ShowsFourViewsThenTheCar) {
    const CamerasCase c = GetParam();
    GameManager& gm = open(c.gameMode, c.levelIndex);
    EXPECT_EQ(drivableCars(), 0u);
    EXPECT_TRUE(reachable(gm));
    const struct {
        double at;
        const char* camera;
    } cuts[] = {{1.0, "cm1"}, {3.0, "cm2"}, {5.0, "cm3"}, {6.5, "cm4"}};
    double now = 1.0 / 60.0;
    for (const auto& cut : cuts) {
        runFor(cut.at - now);
        now = cut.at;
        EXPECT_EQ(view(), cut.camera) << "at " << cut.at << " s";
        EXPECT_FALSE(gm.playerCarfff);
    }
    ASSERT_TRUE(runUntil(1.0, [&] { return bool(gm.playerCarfff); }));
    EXPECT_FALSE(scene().find("LevelIntro")) << "the intro stays after the hand-over";
    expectThePlayersCarDrives(gm, c.car);
}

TEST_P(FourCameraIntroTest, SkipEndsItAndGivesOneCar) {
    const CamerasCase c = GetParam();
    GameManager& gm = open(c.gameMode, c.levelIndex);
    runFor(3.0);
    tap(kSkip);
    frames(1);
    EXPECT_FALSE(scene().find("LevelIntro"));
    EXPECT_EQ(view(), "mainCamera");
    ASSERT_TRUE(runUntil(2.2, [&] { return bool(gm.playerCarfff); }));
    runFor(6.0);  // past the end the intro would have had
    expectThePlayersCarDrives(gm, c.car);
}

INSTANTIATE_TEST_SUITE_P(Levels, FourCameraIntroTest,
                         ::testing::Values(CamerasCase{"Career5", mode::Career, 4, "Car4final"},
                                           CamerasCase{"Challenge1", mode::Challenge, 0,
                                                       "Car4final"},
                                           CamerasCase{"Bus1", mode::BusStunt, 0, "bus"},
                                           CamerasCase{"Parking1", mode::Parking, 0, "Car4final"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PauseCase {
    const char* name;
    int levelIndex;
    double at;           // into the intro
    const char* camera;  // the view then
};

class IntroPauseTest : public LevelIntroTest, public ::testing::WithParamInterface<PauseCase> {};

// The pause panel's time scale: both intros wait in game time, so they hold.
TEST_P(IntroPauseTest, APauseHoldsTheIntro) {
    const PauseCase c = GetParam();
    GameManager& gm = open(mode::Career, c.levelIndex);
    runFor(c.at);
    ASSERT_EQ(view(), c.camera);
    runtime->clock().setTimeScale(0.000001f);
    runFor(20.0);
    EXPECT_EQ(view(), c.camera);
    EXPECT_FALSE(gm.playerCarfff);
    runtime->clock().setTimeScale(1.0f);
    ASSERT_TRUE(runUntil(25.0, [&] { return bool(gm.playerCarfff); }));
}

INSTANTIATE_TEST_SUITE_P(Intros, IntroPauseTest,
                         ::testing::Values(PauseCase{"Helicopter", 0, 6.0, "secondCamTrans"},
                                           PauseCase{"FourCameras", 4, 5.0, "cm3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
