#include "scenes/LevelIntros.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "cameras/CameraShake.h"
#include "cameras/SmoothLookAt.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelIntroCue.h"
#include "gameplay/LevelStartAnim.h"
#include "gameplay/PathAnimator.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/StartCamAnimTrans.h"
#include "gameplay/cutsce.h"
#include "garage/DrivenCar.h"
#include "garage/store.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/IntroProps.h"
#include "scenes/SceneBuilder.h"
#include "store/Progress.h"
#include "track/effects/Liner.h"

namespace game {
namespace {

using engine::SceneObject;
using Key = PathAnimator::Key;

// Over the main camera and the closing cut scenes, so a shown intro camera is the view.
constexpr float kIntroCameraDepth = 2.0f;
// The levels put the start point this far over the road.
constexpr float kStartOverRoad = 0.8f;

glm::vec3 lookFrom(const glm::vec3& eye, const glm::vec3& target) {
    return engine::eulerFromQuat(glm::quatLookAtLH(glm::normalize(target - eye), {0, 1, 0}));
}

SceneObject& introCamera(engine::Scene& scene, SceneObject& parent, const std::string& name,
                         const glm::vec3& eye, const glm::vec3& target, float fieldOfView) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(eye);
    o.transform().setLocalEulerAngles(lookFrom(eye, target));
    auto& camera = o.add<engine::Camera>();
    camera.depth = kIntroCameraDepth;
    camera.fieldOfView = fieldOfView;
    o.setActive(false);
    return o;
}

PathAnimator& animate(SceneObject& o, std::vector<Key> keys, bool running) {
    auto& animator = o.add<PathAnimator>();
    animator.keys = std::move(keys);
    animator.poseAt(0.0f);
    animator.setEnabled(running);
    return animator;
}

// A dolly from one spot to another, looking at `target` all the way.
std::vector<Key> dolly(const glm::vec3& from, const glm::vec3& to, const glm::vec3& target,
                       float seconds) {
    return {{0.0f, from, lookFrom(from, target)}, {seconds, to, lookFrom(to, target)}};
}

// --- the helicopter intro, in the frame of the start point (+Z down the track) ---

// The flight, in seconds from the first camera cut: in from behind on the left, a hover over
// the start point while the car is cut loose, then away over the track.
struct FlightKey {
    float time;
    glm::vec3 heli;
    glm::vec3 heliTurn;  // pitch (nose down), heading, bank
    glm::vec3 car;       // the show car's origin, under its wheels
    float carHeading;
};
// The rope hangs from the winch 1.3 m under the helicopter to the car's roof, 7 m lower.
constexpr float kCarRoof = 1.6f;
constexpr float kRopeLength = 7.0f;
constexpr float kHang = 1.3f + kRopeLength + kCarRoof;
const FlightKey kFlight[] = {
    {0.0f, {-60, 40, -70}, {10, 40, -3}, {-60.6f, 40 - kHang, -70.7f}, 40},
    {3.3f, {-30, 31, -34}, {10, 40, -3}, {-30.6f, 31 - kHang, -34.7f}, 40},
    {6.3f, {-10, 24.5f, -8}, {6, 32, -4}, {-10.5f, 24.5f - kHang, -8.6f}, 34},
    {8.3f, {-1.5f, 22.2f, -0.8f}, {-6, 12, 0}, {-1.3f, 22.2f - kHang, -0.5f}, 12},
    {9.3f, {0, 21.9f, 0}, {0, 0, 0}, {0, 21.9f - kHang, 0}, 0},
};
// Cut loose at 9.3 s, the car drops freely until the balloon opens a second later.
const Key kFreeFall[] = {{9.8f, {0, 21.9f - kHang - 1.2f, 0}, {0, 0, 0}},
                         {10.3f, {0, 21.9f - kHang - 4.9f, 0}, {0, 0, 0}}};
const Key kFlightAway[] = {{10.3f, {0, 22.4f, 0.3f}, {0, 0, 0}},
                           {12.5f, {5, 27, 16}, {12, 15, 0}},
                           {16.0f, {18, 40, 65}, {12, 15, 0}}};
// Drag that holds the falling car to about 3 m/s under the balloon.
constexpr float kBalloonDrag = 3.3f;

PathAnimator& flyHelicopter(SceneObject& heli) {
    std::vector<Key> keys;
    for (const FlightKey& k : kFlight)
        keys.push_back({k.time, k.heli, k.heliTurn});
    keys.insert(keys.end(), std::begin(kFlightAway), std::end(kFlightAway));
    return animate(heli, std::move(keys), false);
}

PathAnimator& carryCar(SceneObject& car) {
    std::vector<Key> keys;
    for (const FlightKey& k : kFlight)
        keys.push_back({k.time, k.car, {0, k.carHeading, 0}});
    keys.insert(keys.end(), std::begin(kFreeFall), std::end(kFreeFall));
    return animate(car, std::move(keys), false);
}

PathAnimator& inflate(SceneObject& balloon) {
    const glm::vec3 at = balloon.transform().localPosition();
    return animate(balloon,
                   {{0.0f, at, {}, glm::vec3(0.05f)},
                    {0.35f, at, {}, glm::vec3(1.15f)},
                    {0.55f, at, {}, glm::vec3(1.0f)}},
                   false);
}

// One model of each car, from the car files, with nothing that drives or collides: the show
// car is carried, then falls as one body with the carrier.
std::vector<GameManager::Object> showCarModels(engine::Scene& scene, SceneObject& carrier) {
    std::vector<GameManager::Object> models;
    for (int index = 0; index < store::kCarCount; ++index) {
        const auto path = vehicleAssetPath(mode::Career, index);
        const auto car = path ? scene.runtime().assets().load(*path) : nullptr;
        if (!car) continue;
        SceneObject& model = scene.instantiate(*car, carrier.transform().position(),
                                               carrier.transform().rotation(), &carrier);
        model.setName(engine::indexedName("allcarscutscene", index));
        for (const auto& c : model.components()) {
            c->setEnabled(false);
            model.destroy(*c);
        }
        dressDrivenCar(model, index);
        model.setActive(false);
        models.emplace_back(model);
    }
    return models;
}

SceneObject& helicopterIntro(engine::Scene& scene, const engine::Transform& start) {
    SceneObject& root = scene.create("LevelIntro");
    root.transform().setPositionAndRotation(start.position(), start.rotation());
    const float road = -kStartOverRoad;

    SceneObject& director = scene.create("StartCamAnimTrans", &root);
    auto& intro = director.add<StartCamAnimTrans>();
    intro.balloonDrag = kBalloonDrag;
    // The opening view: over the start, down the track, before the helicopter is in sight.
    auto& overview = director.add<engine::Camera>();
    overview.depth = kIntroCameraDepth;
    overview.fieldOfView = 55.0f;
    animate(director, dolly({12, 12, -16}, {8, 9.5f, -9}, {0, road, 28}, 2.0f), true).onFinished =
        [&intro] { intro.camAnimChange(); };

    SceneObject& heli = buildHelicopter(scene, root);
    heli.setName("heliAnim");
    flyHelicopter(heli);

    SceneObject& car = scene.create("carAnim", &root);
    carryCar(car);
    auto& body = car.add<engine::BoxCollider>();
    body.center = {0, 0.75f, 0};
    body.size = {1.9f, 1.5f, 4.4f};
    // The show car's landing on the start point is one of the car rules.
    car.add<PlayerCar>();
    SceneObject& hook = scene.create("hook", &car);
    hook.transform().setLocalPosition({0, kCarRoof, 0});
    SceneObject& bodyMark = scene.create("bodyMark", &car);
    bodyMark.transform().setLocalPosition({0, 0.8f, 0});
    SceneObject& ropeMiddle = scene.create("ropeMiddle", &car);
    ropeMiddle.transform().setLocalPosition({0, kCarRoof + kRopeLength / 2, 0});
    intro.allcarscutscene = showCarModels(scene, car);

    SceneObject& rope = scene.create("lineRendererObj", heli.transform().find("winch"));
    auto& liner = rope.add<Liner>();
    liner.OtherObject = hook;
    liner.RopeWidth = 0.07f;
    rope.add<engine::LineRenderer>().color = {0.15f, 0.13f, 0.1f, 1.0f};

    SceneObject& balloon = buildBalloon(scene, car, kCarRoof);
    balloon.setName("balloonObj");
    inflate(balloon);
    balloon.setActive(false);

    SceneObject& startPoint = scene.create("StartPointCarControl", &root);
    startPoint.setTag("StartPointCarControl");
    startPoint.transform().setLocalPosition({0, road - 0.05f, 0});
    auto& pad = startPoint.add<engine::BoxCollider>();
    pad.isTrigger = true;
    pad.size = {4.0f, 0.3f, 6.0f};

    SceneObject& cracks = buildGroundCracks(scene, root);
    cracks.transform().setLocalPosition({0, road, 0});

    // The four cameras: the approach from far off (over the lamps, narrow, as a long lens),
    // the helicopter overhead with its rotor buffeting the view, the drop seen from the road,
    // and the landing close up.
    const auto follow = [](SceneObject& camera, SceneObject& target, float damping) {
        auto& look = camera.add<SmoothLookAt>();
        look.target = target;
        look.damping = damping;
    };
    SceneObject& first =
        introCamera(scene, root, "firstCamTrans", {2, 8, 36}, kFlight[0].heli, 24.0f);
    follow(first, heli, 6.0f);
    SceneObject& second = introCamera(scene, root, "secondCamTrans", {-20, 15, 8},
                                      kFlight[1].car + glm::vec3(0, 5, 0), 55.0f);
    follow(second, ropeMiddle, 5.0f);
    auto& buffeting = second.add<CameraShake>();
    buffeting.amplitude = 0.12f;
    buffeting.frequency = 9.0f;
    buffeting.setEnabled(false);
    SceneObject& third =
        introCamera(scene, root, "thirdCamTrans", {10, road + 2.0f, 10}, kFlight[4].car, 55.0f);
    follow(third, bodyMark, 5.0f);
    SceneObject& fourth = introCamera(scene, root, "fourthCamTrans", {3.2f, road + 0.7f, 8.0f},
                                      {0, road + 3.0f, 0}, 50.0f);
    follow(fourth, bodyMark, 5.0f);
    auto& thud = fourth.add<CameraShake>();
    thud.amplitude = 0.35f;
    thud.frequency = 14.0f;
    thud.duration = 0.9f;
    thud.setEnabled(false);

    intro.heliAnim = heli;
    intro.carAnim = car;
    intro.firstCamTrans = first;
    intro.secondCamTrans = second;
    intro.thirdCamTrans = third;
    intro.fourthCamTrans = fourth;
    intro.lineRendererObj = rope;
    intro.balloonObj = balloon;
    intro.groundCracks = cracks;

    root.add<LevelStartAnim>().startAnimObjects = {
        director, heli, car, rope, balloon, first, second, third, fourth, cracks, startPoint};
    // The show starts itself: the opening view's dolly cues the cameras when it ends.
    root.add<LevelIntroCue>();
    return root;
}

// --- the four-camera intro, in the level's frame ---

// Where the route is `along` metres from its start, and its direction there.
struct RoutePoint {
    glm::vec3 at;
    glm::vec3 ahead;
};

RoutePoint alongRoute(const std::vector<glm::vec3>& route, float along) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec3 leg = route[i] - route[i - 1];
        const float length = glm::length(leg);
        if (length <= 0.0f) continue;
        if (along <= length || i + 1 == route.size()) {
            const float t = std::clamp(along / length, 0.0f, 1.0f);
            return {route[i - 1] + leg * t, leg / length};
        }
        along -= length;
    }
    return {route.empty() ? glm::vec3(0.0f) : route.front(), {0, 0, 1}};
}

float routeLength(const std::vector<glm::vec3>& route) {
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i)
        total += glm::length(route[i] - route[i - 1]);
    return total;
}

SceneObject& camerasIntro(engine::Scene& scene, const engine::DataTemplate& level,
                          const engine::Transform& start) {
    SceneObject& root = scene.create("LevelIntro");
    auto& intro = root.add<cutsce>();
    const glm::vec3 up{0, 1, 0};
    const auto shot = [&](const char* name, const glm::vec3& from, const glm::vec3& to,
                          const glm::vec3& target, float seconds) -> SceneObject& {
        SceneObject& camera = introCamera(scene, root, name, from, target, 55.0f);
        animate(camera, dolly(from, to, target, seconds), true);
        return camera;
    };
    // In the start point's frame: x right, y up, z down the track.
    const auto fromStart = [&start](const glm::vec3& local) { return start.transformPoint(local); };

    std::vector<glm::vec3> route = level.route();
    if (route.size() < 2) route = {start.position(), fromStart({0, 0, 100})};
    const float length = routeLength(route);
    const RoutePoint middle = alongRoute(route, length * 0.5f);
    const glm::vec3 side = glm::normalize(glm::cross(up, middle.ahead));
    const RoutePoint finish = alongRoute(route, length);

    // The start from high on the left, the middle of the track from its side, the finish
    // from beyond it, and down behind the car's start to where the follow camera takes over.
    intro.cm1 = shot("cm1", fromStart({-16, 14, -18}), fromStart({-10, 11, -8}),
                     fromStart({0, 0, 45}), 2.0f);
    intro.cm2 = shot("cm2", middle.at + side * 24.0f + up * 10.0f - middle.ahead * 10.0f,
                     middle.at + side * 22.0f + up * 9.0f + middle.ahead * 4.0f, middle.at, 2.0f);
    const glm::vec3 finishSide = glm::normalize(glm::cross(up, finish.ahead));
    intro.cm3 = shot("cm3", finish.at + finish.ahead * 22.0f + up * 9.0f - finishSide * 10.0f,
                     finish.at + finish.ahead * 16.0f + up * 6.0f - finishSide * 6.0f,
                     finish.at - finish.ahead * 8.0f, 2.0f);
    intro.cm4 = shot("cm4", fromStart({0, 9, -18}), fromStart({0, 3.2f, -8.5f}),
                     fromStart({0, 0.5f, 6}), 1.0f);

    root.add<LevelStartAnim>().startAnimObjects = {intro.cm1, intro.cm2, intro.cm3, intro.cm4};
    root.add<LevelIntroCue>().play = [&intro] { intro.play(); };
    return root;
}

// The skip ends the show at once; the manager's own handler brings the car two seconds later.
void letSkipEnd(GameManager& gm, SceneObject& intro) {
    auto* skip = gm.skipbtn ? gm.skipbtn->get<engine::Button>() : nullptr;
    if (!skip) return;
    UiBuilder::alsoRun(*skip, [show = intro.ref()] { engine::show(show, false); });
}

}  // namespace

void buildLevelIntro(engine::Scene& scene, GameManager& gm) {
    const int gameMode = MenuManager::singleModeIntValue;
    const std::string_view key = currentLevelKey(gameMode);
    const std::vector<GameManager::Object>* spawns = gm.spawnPointsOf(gameMode);
    if (key.empty() || !spawns) return;
    const int index = scene.runtime().prefs().getInt(key);
    const GameManager::Object spawn = engine::element(*spawns, index);
    const auto path = levelAssetPath(gameMode, index + 1);
    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(
        path ? scene.runtime().assets().load(*path) : nullptr);
    if (!spawn || !level || level->intro().empty()) return;

    SceneObject* intro = nullptr;
    // The helicopter hands over through the career's own start object, so only the career
    // flies it.
    if (level->intro() == "helicopter" && gameMode == mode::Career) {
        intro = &helicopterIntro(scene, spawn->transform());
    } else if (level->intro() == "cameras") {
        intro = &camerasIntro(scene, *level, spawn->transform());
    } else {
        scene.runtime().log().warning("Level \"" + *path + "\" asks for the intro \"" +
                                      level->intro() + "\", which this mode has not");
        return;
    }
    letSkipEnd(gm, *intro);
}

}  // namespace game
