/*
 * Builds the driving scene in code and wires it to one GamePlayManager. The build runs in a fixed
 * order: sound, world, levels, cars, canvas, then the countdown. Later steps use what earlier ones
 * made: levels aims the intro flight that world creates, the car templates look up the camera that
 * world stores in the manager, and the countdown object takes the badges that canvas collects. The
 * buttons on the panels call the manager's methods, and a few builder members carry references
 * from one panel to another.
 */
#include "scenes/garageflow/FinalScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/ControlsLayout.h"
#include "garageflow/BackKey.h"
#include "garageflow/CompleteFail.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/IntroCameraFlight.h"
#include "garageflow/LevelSelection.h"
#include "garageflow/PedalHints.h"
#include "garageflow/SettingsIndicators.h"
#include "garageflow/StartCounterSoundPlay.h"
#include "garageflow/UiAnimation.h"
#include "garageflow/VehicleCatalog.h"
#include "platform/assets/DataTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Runtime.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/MobileCarInput.h"
#include "scenes/DriveReadouts.h"
#include "scenes/DrivingPanel.h"
#include "scenes/MedalViews.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SlowMotionCueView.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"
#include "scenes/garageflow/FinalWorld.h"
#include "scenes/garageflow/VehicleModels.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::indexedName;
using engine::SceneObject;
using Manager = GamePlayManager;

// Clips are files in assets/sounds; the lengths are those files'.

// Where the camera waits before the follow camera takes the car: behind and above its start.
constexpr float kCameraBack = 9.0f;
// This height and the distance above also shape each car's cameraPosStart and, with something
// taken off, the follow camera, so a change here moves the waiting view, the slow-motion return
// and the driving view together.
constexpr float kCameraUp = 4.0f;
// Positive pitch looks down. The waiting view and cameraPosStart share this angle; the follow
// camera has its own.
constexpr float kCameraPitch = 15.0f;

// Only the name is filled in, so a sky is told apart by its name alone.
engine::Material sky(const char* name) {
    engine::Material m;
    m.name = name;
    return m;
}

// A level by its asset path, loaded when the scene is built.
std::shared_ptr<const engine::DataTemplate> levelAt(engine::Scene& scene, const std::string& path) {
    // The cast gives null when the loaded asset is not a level, so callers test the pointer before
    // they read poses from it.
    return std::dynamic_pointer_cast<const engine::DataTemplate>(
        scene.runtime().assets().load(path));
}

// A car of the line-up, made from its vehicle file: physics, engine, looks and the rules of the
// track. Its camera viewpoints for slow-motion zones ride along with it.
std::shared_ptr<const engine::Template> carTemplate(const VehicleEntry& entry, Manager& manager) {
    // The function stored here runs when a car is made from the template, not now. It therefore
    // holds its own copy of the entry, since the list in cars() is gone by then, and a Ref to the
    // manager, which can be tested before use.
    return std::make_shared<engine::Template>(
        entry.name, [entry, managerRef = engine::Ref<Manager>(&manager)](SceneObject& root) {
            engine::Scene& scene = root.scene();
            const VehicleTuning& tuning = entry.tuning;

            // The checkpoint chime is the car's own sound; it comes first on the object.
            auto& chime = root.add<engine::AudioSource>();
            chime.clip = soundClip("checkpoint");
            chime.playOnAwake = false;

            auto& body = root.add<engine::RigidBody>();
            body.setMass(tuning.mass);
            body.setDrag(tuning.drag);
            body.setAngularDrag(tuning.angularDrag);
            auto& box = root.add<engine::BoxCollider>();
            box.size = tuning.colliderSize;
            box.center = tuning.colliderCenter;
            auto& car = root.add<engine::CarController>();
            // The controller gets the same wheel base, track and radius that the vehicle file
            // states, so the physics follows the file instead of the drawn mesh.
            car.wheelBase = tuning.wheelBase;
            car.trackWidth = tuning.trackWidth;
            car.wheelRadius = tuning.wheelRadius;
            // The file's scales are its garage bars made into tuning: what the bars promise.
            car.powerScale = tuning.powerScale;
            car.topSpeedScale = tuning.topSpeedScale;
            car.handlingScale = tuning.handlingScale;
            car.gripScale = tuning.gripScale;

            // The engine note plays from a child object, which leaves the chime as the first audio
            // source on the car itself. EngineSound stays on the car and reaches the child through
            // its source reference.
            SceneObject& engineNote = scene.create("engine", &root);
            auto& engineSource = engineNote.add<engine::AudioSource>();
            engineSource.clip = soundClip(engine::EngineSound::kClipName);
            engineSource.loop = true;
            root.add<engine::EngineSound>().source = engineSource;
            root.add<engine::MobileCarInput>();

            // The same model as on the garage's stand, wheels where the physics has them.
            buildVehicleModel(scene, root, entry);

            // Slow-motion zones fly the camera out to the car's front quarter and back.
            SceneObject& side = scene.create("cameraPos", &root);
            // The viewpoint is 5.5 to the side, 2.2 up and 6 ahead of the car. A yaw of -138
            // degrees looks back at it: the direction from (5.5, 6) to the origin is about -137.5
            // degrees. Move the position and the yaw has to follow.
            side.transform().setLocalPosition({5.5f, 2.2f, 6.0f});
            side.transform().setLocalEulerAngles({12.0f, -138.0f, 0.0f});
            // This is the way back: the same distance, height and pitch as the view that waits
            // behind a level's start, but riding with the car.
            SceneObject& behind = scene.create("cameraPosStart", &root);
            behind.transform().setLocalPosition({0.0f, kCameraUp, -kCameraBack});
            behind.transform().setLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
            auto& rules = root.add<CompleteFail>();
            rules.career = managerRef;
            rules.cameraPos = side;
            rules.cameraPosStart = behind;
            // The camera is read when the car is made, so the manager's _camera must be set before
            // the first car is.
            if (managerRef) rules.cameraitself = managerRef->_camera;
        });
}

// Carries the scene through one build. The members are scratch space between the build steps, so
// whatever outlives the build, such as a button handler, captures the manager, a component, a Ref
// or a shared pointer, and not the builder.
class FinalSceneBuilder {
public:
    explicit FinalSceneBuilder(engine::Scene& scene) : ui_(scene), scene_(scene) {}

    void build() {
        SceneObject& managerObject = scene_.create("GamePlayManager");
        // Many handlers capture this manager by reference, so it has to exist for as long as the
        // canvas can call them.
        Manager& gm = managerObject.add<Manager>();
        // A stored 0 means this run opens the guided level; any other value means a normal level.
        const bool demo = scene_.runtime().prefs().getInt(keys::gameDemoCheck) == 0;
        sound(gm);
        world(gm);
        levels(gm);
        cars(gm);
        canvas(gm, demo);
        // Every level, the guided one too, opens with the intro and the countdown.
        SceneObject& counter = scene_.create("StartCounterSoundPlay");
        // This comes after the canvas step because counters_ is filled there; taken earlier, the
        // list would be empty.
        counter.add<StartCounterSoundPlay>().countersprites = counters_;
    }

private:
    void sound(Manager& gm) {
        SceneObject& click = scene_.create("soundAudioSource");
        auto& source = click.add<engine::AudioSource>();
        source.clip = soundClip("click");
        source.playOnAwake = false;
        gm.soundAudioSource = source;
        // One source serves both manager fields, so a change to its clip or volume shows through
        // either.
        gm.btnClick = source;

        // The songs go in by number, so an index into the list is also the song number.
        for (int i = 0; i < kSongCount; ++i)
            gm.musicAudioSourcelist.push_back(song(i));
        SceneObject& music = scene_.create("musicAudioSource");
        auto& radio = music.add<engine::AudioSource>();
        radio.loop = true;
        // The stored index is clamped because it is used to index the song list directly: with
        // three songs, a stored 7 plays song 2 and a stored -1 plays song 0.
        const int track =
            std::clamp(scene_.runtime().prefs().getInt(keys::setaudioindex), 0, kSongCount - 1);
        radio.clip = gm.musicAudioSourcelist[static_cast<std::size_t>(track)];
        radio.volume = 0.6f;
        gm.musicAudioSource = radio;

        // The countdown's chime.
        SceneObject& count = scene_.create(indexedName("allsoundsclips", 0));
        auto& chimes = count.add<engine::AudioSource>();
        chimes.clip = soundClip("checkpoint");
        chimes.playOnAwake = false;
        gm.allsoundsclips.emplace_back(chimes);
    }

    // Builds what surrounds the car: skies, sun, the camera rig with its weather, the intro camera
    // and the fixed world. It stores _camera and flight_, which later steps read.
    void world(Manager& gm) {
        // Order matters: the weather table picks 4 and 3 for clear days, 2 with rain, 1 with
        // snow and for the guided level, 0 for the last clear roll.
        gm.skyBoxs = {sky("morning"), sky("snowfall"), sky("rain"), sky("sunset"), sky("clear")};
        gm.mountainsMatChange = {"grass", "asphalt wet rock", "snow"};

        SceneObject& sun = scene_.create("directionalLightSettings");
        sun.transform().setEulerAngles({50, -30, 0});
        gm.directionalLightSettings = sun.add<engine::Light>();

        SceneObject& camera = scene_.create("_camera");
        camera.transform().setPosition({0, 24, -10});
        auto& follow = camera.add<engine::FollowCamera>();
        // The driving view is closer and lower than the waiting one: 9 - 2.5 = 6.5 behind and 4 -
        // 1.6 = 2.4 up.
        follow.distance = kCameraBack - 2.5f;
        follow.height = kCameraUp - 1.6f;
        follow.pitchAngle = 12.0f;
        // The rig has three levels: the follow component moves the outer object, the pivot hangs
        // below it, and the real Camera sits on the innermost. An offset given to an inner object
        // adds to the follow motion and is not overwritten by it.
        SceneObject& pivot = scene_.create("pivot", &camera);
        SceneObject& view = scene_.create("gameplayCamera", &pivot);
        view.setTag("MainCamera");
        view.add<engine::Camera>().fieldOfView = 60.0f;
        // The manager gets the outer object of the rig, not the one with the Camera component, so
        // moving _camera carries the view and the weather along.
        gm._camera = camera;

        // The weather rides with the camera, high above it and a little ahead.
        const engine::ParticlePreset presets[] = {engine::ParticlePreset::Rain,
                                                  engine::ParticlePreset::Snow};
        // Entry 0 is rain and entry 1 is snow, in step with the presets above. Both start hidden,
        // so a clear day needs nothing switched off.
        for (int i = 0; i < 2; ++i) {
            SceneObject& weather = scene_.create(indexedName("rainsnownothing", i), &camera);
            // Rain falls fast from high up; slow snow starts lower so it fills the view soon.
            weather.transform().setLocalPosition(i == 0 ? glm::vec3{0, 12, 8} : glm::vec3{0, 6, 8});
            auto& particles = weather.add<engine::ParticleSystem>(presets[i], 7u + i);
            particles.followsObject = true;
            weather.setActive(false);
            gm.rainsnownothing.emplace_back(weather);
        }

        SceneObject& intro = scene_.create("startAnimationCamera");
        intro.add<engine::Camera>().depth = 1.0f;
        // The pointer is kept because the point to circle is known only once levels() has placed
        // the starts.
        flight_ = &intro.add<IntroCameraFlight>();
        intro.setActive(false);
        gm.startAnimationCamera = intro;

        buildFinalWorld(scene_);
    }

    // Every level of both modes and the guided one, with the start point and camera point of
    // each mode-1 level. Mode 2 and the guided level start from the first points.
    void levels(Manager& gm) {
        // This has to be set before the first setPoint call, which adds it to every start and
        // camera position.
        gm.lvlPosition = {0.0f, 0.0f, 0.0f};
        const bool demo = scene_.runtime().prefs().getInt(keys::gameDemoCheck) == 0;
        // The mode and level numbers are static members of LevelSelection, so the choice is read
        // without any object of the menu scene.
        const int mode = LevelSelection::modeValue;
        SceneObject& points = scene_.create("startPoints");
        SceneObject& views = scene_.create("cameraPoints");
        for (int i = 0; i < LevelSelection::kMode1Levels; ++i) {
            // The files count from 1 and the list from 0, so Level1 is entry 0.
            auto level = levelAt(scene_, "Garage Levels/Mode1/Level" + std::to_string(i + 1));
            // A level that failed to load still takes its place in the list as null; skipping it
            // would shift every later level by one number.
            gm.mode1levels.push_back(level);
            addPoints(gm, points, views, i, level.get());
        }
        for (int i = 0; i < LevelSelection::kMode2Levels; ++i)
            gm.newmode1levels.push_back(
                levelAt(scene_, "Garage Levels/Mode2/Level" + std::to_string(i + 1)));
        auto guided = levelAt(scene_, "Garage Levels/Demo");
        gm.demolevelObj = guided;

        // The levels that start from the first points are built around them: those points take
        // the start of the level this run opens.
        std::shared_ptr<const engine::DataTemplate> firstPointsOf;
        if (demo) {
            firstPointsOf = guided;
        } else if (mode == 2) {
            // The chosen number counts from 1: level 3 reads entry 2. A value of 0 gives -1, fails
            // the range check below and leaves the first points where mode 1's first level put
            // them.
            const int index = LevelSelection::newmode1lvlvalues - 1;
            if (index >= 0 && index < LevelSelection::kMode2Levels)
                firstPointsOf = std::dynamic_pointer_cast<const engine::DataTemplate>(
                    gm.newmode1levels[static_cast<std::size_t>(index)]);
        }
        // This has to follow the mode 1 loop, which writes the same first points from its own
        // Level1 and would otherwise undo the change.
        if (firstPointsOf) setPoint(gm, 0, *firstPointsOf);

        // The intro circles over the start of the level being opened.
        const int shown = demo ? 0 : (mode == 1 ? LevelSelection::mode1lvlno - 1 : 0);
        if (const auto start = engine::element(gm._positionInEachLevelMode1, shown);
            start && flight_)
            flight_->focus = start->transform().position();
    }

    // Makes both objects even when the level is null, so the two point lists keep one entry for
    // each level and share their index with mode1levels.
    void addPoints(Manager& gm, SceneObject& points, SceneObject& views, int i,
                   const engine::DataTemplate* level) {
        gm._positionInEachLevelMode1.emplace_back(
            scene_.create(indexedName("_positionInEachLevelMode1", i), &points));
        gm._cameraPositionMode1.emplace_back(
            scene_.create(indexedName("_cameraPositionMode1", i), &views));
        if (level) setPoint(gm, i, *level);
    }

    // A level's start and camera poses, in its own frame, moved to where levels are placed.
    // A level without a camera pose gets one behind and above its start.
    static void setPoint(Manager& gm, int i, const engine::DataTemplate& level) {
        // Without a start pose neither point is touched: a new point stays where it was created,
        // and a first point keeps the pose of mode 1's Level1.
        if (!level.startPose()) return;
        const engine::Pose& pose = *level.startPose();
        const auto start = gm._positionInEachLevelMode1[static_cast<std::size_t>(i)];
        const auto view = gm._cameraPositionMode1[static_cast<std::size_t>(i)];
        const glm::vec3 at = pose.position + gm.lvlPosition;
        start->transform().setPositionAndRotation(at, pose.rotation);
        if (const auto& camera = level.cameraPose()) {
            // The camera pose is in the level's frame like the start, so it needs the same offset;
            // moving just one of them would aim the camera at empty space.
            view->transform().setPositionAndRotation(camera->position + gm.lvlPosition,
                                                     camera->rotation);
            return;
        }
        // The distance turns with the start's heading while the height stays vertical. An unturned
        // start at the origin gives a view at (0, 4, -9); one turned a quarter round gets its 9
        // along the x axis instead.
        const glm::vec3 back = pose.rotation * glm::vec3(0.0f, 0.0f, -kCameraBack);
        const glm::quat pitch = glm::angleAxis(glm::radians(kCameraPitch), glm::vec3(1, 0, 0));
        // The pitch is multiplied on the right, so it tilts about the camera's own side axis after
        // the heading. The other way round, it would tilt about the world's x axis and roll the
        // view of a turned start.
        view->transform().setPositionAndRotation(at + back + glm::vec3(0.0f, kCameraUp, 0.0f),
                                                 pose.rotation * pitch);
    }

    void cars(Manager& gm) {
        const auto vehicles =
            VehicleCatalog::read(scene_.runtime().assets().directory(), scene_.runtime().log());
        // Only templates are made here, one for each catalogue entry and in its order, so a car's
        // number is the same in both lists.
        for (int i = 0; i < kVehicleCount; ++i)
            gm._cars.push_back(carTemplate(vehicles[i], gm));
    }

    // ---- UI ----

    void canvas(Manager& gm, bool demo) {
        // The order of the calls decides what lies over what on this canvas, and the panels must
        // all exist before the back key and the pedal hints below refer to them.
        SceneObject& canvas = ui_.canvas("Canvas");
        // The cue asks two static flags of CompleteFail, so it needs no car, and none has been
        // made from the templates by this step.
        addSlowMotionCue(ui_, canvas,
                         [] { return CompleteFail::lerpBoolf || CompleteFail::lerpBoolfinish; });
        hud(gm, canvas);
        controls(gm, canvas, demo);
        guidance(gm, canvas);
        countdown(canvas);
        pausePanel(gm, canvas);
        settingsPanel(gm, canvas);
        completePanel(gm, canvas);
        failPanel(gm, canvas);
        // Back steps out of the topmost panel; in play it pauses.
        auto& back = canvas.add<BackKey>();
        back.add(*gm.LevelCompletePanel, [&gm] { gm.mainMenu(); });
        back.add(*gm.levelFailPanel, [&gm] { gm.mainMenu(); });
        // The driving panel is opened from settings, and settings can be opened from the pause
        // panel, so they are listed innermost first. The canvas comes last as the case where no
        // panel is open.
        back.add(*drivingPanel_, closeDriving_);
        back.add(**settingsPanel_, closeSettings_);
        back.add(*gm.levelPausePanel, [&gm] { gm.Resume(); });
        back.add(canvas, [&gm] { gm.Pause(); });
        // The guided level's hints listen to the pedals, whichever input works them.
        auto& pedals = canvas.add<PedalHints>();
        pedals.manager = gm;
        pedals.touchControls = touch_;
        // These are the panels that can lie over the pedals while a hint waits.
        pedals.covers = {gm.levelPausePanel, *settingsPanel_, gm.LevelCompletePanel,
                         gm.levelFailPanel};
        // Built last, the flash lies over the panels as well. It takes no touches, so a tap during
        // the flash still reaches the button below.
        SceneObject& flash = ui_.panel("cameraFlash", canvas, {1, 1, 1, 0.7f});
        flash.get<engine::Image>()->raycastTarget = false;
        auto& fade = flash.add<UiAnimation>();
        fade.kind = UiAnimation::Kind::Flash;
        // The length comes from the manager's own constant, so the fade and the manager's timing
        // cannot drift apart.
        fade.length = Manager::kFlashSeconds;
        fade.peakAlpha = 0.7f;
        flash.setActive(false);
        gm.cameraFlash = flash;
    }

    // Builds the play panel, hidden at first: a top bar with the level, the cash and two buttons,
    // then the respawn button, two lines of hint text and the driving read-outs. The manager keeps
    // references to the parts it changes during play.
    void hud(Manager& gm, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("gamePlayPanel", canvas, {0, 0, 0, 0});
        panel.setActive(false);
        gm.gamePlayPanel = panel;
        SceneObject& bar = ui_.rect("hud", panel, {0.5f, 1}, {0, -70}, {1880, 120});

        SceneObject& level = ui_.rect("levelpill", bar, {0.5f, 0.5f}, {-700, 0}, {400, 96});
        ui_.backdrop(level, kPill, 48.0f);
        gm.currentLevelNumber = ui_.text("currentLevelNumber", level, "Level : 100", {0, 0}, 46);
        gm.currentLevelNumber->text.clear();  // the manager writes it from its first frame
        SceneObject& caption =
            ui_.text("demolvltxtf", bar, "REACH THE FINISH", {-700, -80}, 28).object();
        ui_.backdrop(caption, kPill, 20.0f);
        gm.demolvltxtf = caption;

        SceneObject& cash = ui_.rect("cashpill", bar, {0.5f, 0.5f}, {460, 0}, {340, 96});
        ui_.backdrop(cash, kPill, 48.0f);
        SceneObject& coin = ui_.rect("coin", cash, {0.5f, 0.5f}, {-120, 0}, {60, 60});
        ui_.backdrop(coin, kGold, 30.0f);
        ui_.text("coinmark", coin, "$", {0, 0}, 40).color = {0.35f, 0.25f, 0.0f, 1};
        auto& total = ui_.text("totalcoinsonlevelwin", cash, "0", {40, 0}, 46);
        // The balance grows; the text keeps the pill's room right of the coin.
        total.object().get<engine::UiRect>()->size = {230, 64};
        total.color = kGold;
        gm.totalcoinsonlevelwin = total;

        gm.pausebtnf =
            ui_.button(bar, "pausebtnf", own(call<"Pause">(gm)), "II", {860, 0}, kBlue, {110, 110})
                .object();
        ui_.button(bar, "settingsbtn", openSettings(gm), "SET", {720, 0}, kGrey, {110, 110});

        // The handler's argument is the very field this statement assigns. It is passed as a named
        // field because the button does not exist yet while the call is being put together.
        gm.respawnButton =
            ui_.button(panel, "respawnButton",
                       own(call<"respawnCar">(gm, field("respawnButton", gm.respawnButton))),
                       "RESPAWN", {-780, 250}, kBlue, {280, 100});

        gm.gamePlayText =
            ui_.text("gamePlayText", panel, "Drive to the finish line!", {0, 300}, 56);
        ui_.backdrop(gm.gamePlayText->object(), kPill, 30.0f);
        gm.gameplaytext2 =
            ui_.text("gameplaytext2", panel, "Mind the hurdles on the skyway", {0, 215}, 40);
        ui_.backdrop(gm.gameplaytext2->object(), kPill, 24.0f);

        // The running time beside the level, the route under the top row, the speed between
        // the steering and the pedals.
        gm.driveHud = &buildDriveReadouts(ui_, bar, {-340, 0}, {0, -95}, panel, {0, 95}).hud;
    }

    // The car's on-screen controls: gas, brake and handbrake on one side, steering on the other
    // ("sidecontrol" swaps them).
    void controls(Manager& gm, SceneObject& canvas, bool demo) {
        using Control = engine::TouchControls::Control;
        // The offset of 190 is half the height of 380, so a group centred on that point rests on
        // the bottom edge of the screen.
        SceneObject& group =
            ui_.rect("vehicleControlsCanvas", canvas, {0.5f, 0}, {0, 190}, {1920, 380});
        group.setActive(false);
        gm.vehicleControlsCanvas = group;
        // Laid out for pedals on the right; ControlsLayout mirrors it for the other side.
        auto& layout = group.add<ControlsLayout>();
        layout.sideKey = keys::sidecontrol;
        // One TouchControls gathers the pedals and all three ways of steering; everything below
        // registers with it.
        auto& touch = group.add<engine::TouchControls>();
        const auto hold = [&](SceneObject& parent, const char* name, const char* label,
                              glm::vec2 at, Control control) -> engine::Button& {
            return ui_.touchButton(parent, touch, name, label, at, control);
        };
        engine::Button& gas = hold(group, "gasbtn", "GAS", {820, -30}, Control::Gas);
        engine::Button& brake = hold(group, "brakebtn", "BRAKE", {580, -30}, Control::Brake);
        // Whatever should change sides has to be registered here; a control left out would stay
        // put while the others swap.
        const auto mirrored = [&layout](SceneObject& o) { layout.add(*o.get<engine::UiRect>()); };
        engine::Button& handbrake =
            hold(group, "handbrakebtn", "DRIFT", {580, 170}, Control::Handbrake);
        mirrored(gas.object());
        mirrored(brake.object());
        mirrored(handbrake.object());
        // The reference is kept for the pedal hints, which canvas() adds after all the panels are
        // built.
        touch_ = touch;

        // Each way of steering has a group of its own, handed to TouchControls, so a whole style
        // can be shown or hidden through one object. The group is just a holder, hence its size of
        // 1 by 1.
        SceneObject& buttons = ui_.rect("steerbuttons", group, {0.5f, 0.5f}, {0, 0}, {1, 1});
        // The arrows go in as a pair. Mirrored one by one, "<" would move from -820 to 820 and ">"
        // from -580 to 580, which would leave the left arrow on the right of the other.
        layout.addPair(*hold(buttons, "leftbtn", "<", {-820, -30}, Control::Left)
                            .object()
                            .get<engine::UiRect>(),
                       *hold(buttons, "rightbtn", ">", {-580, -30}, Control::Right)
                            .object()
                            .get<engine::UiRect>());
        touch.buttonsGroup = buttons;

        SceneObject& wheelGroup = ui_.rect("steeringwheel", group, {0.5f, 0.5f}, {0, 0}, {1, 1});
        SceneObject& wheel = ui_.rect("wheel", wheelGroup, {0.5f, 0.5f}, {-700, 0}, {300, 300});
        auto& wheelImage = wheel.add<engine::Image>();
        wheelImage.color = {0.15f, 0.15f, 0.18f, 0.85f};
        // Half of the 300 wide square, which rounds it into a full circle.
        wheelImage.cornerRadius = 150.0f;
        mirrored(wheel);
        touch.bindWheel(wheel.add<engine::DragArea>());
        // The knob is a child of the wheel and is placed in its frame. At 110 from the centre with
        // a half width of 25 it reaches 135, inside the wheel's radius of 150.
        SceneObject& knob = ui_.rect("wheelknob", wheel, {0.5f, 0.5f}, {0, 110}, {50, 50});
        auto& knobImage = knob.add<engine::Image>();
        knobImage.color = kRed;
        knobImage.cornerRadius = 25.0f;
        // Touches pass through the knob, so a drag that starts on it still goes to the wheel's
        // drag area.
        knobImage.raycastTarget = false;
        touch.wheelImage = wheel;
        touch.wheelKnob = knob;
        // This has to match the knob's starting distance above, or the knob would jump when the
        // wheel first places it.
        touch.wheelKnobRadius = 110.0f;
        touch.wheelGroup = wheelGroup;

        SceneObject& tilt = ui_.rect("tiltsteer", group, {0.5f, 0.5f}, {0, 0}, {1, 1});
        SceneObject& bar = ui_.rect("tiltbar", tilt, {0.5f, 0.5f}, {-700, -30}, {440, 24});
        auto& barImage = bar.add<engine::Image>();
        barImage.color = kShade;
        barImage.raycastTarget = false;
        SceneObject& marker = ui_.rect("tiltmarker", bar, {0.5f, 0.5f}, {0, 0}, {36, 64});
        auto& markerImage = marker.add<engine::Image>();
        markerImage.color = kBlue;
        markerImage.raycastTarget = false;
        mirrored(bar);
        mirrored(ui_.text("tilthint", tilt, "TILT TO STEER", {-700, 50}, 36).object());
        touch.tiltMarker = marker;
        // A marker 200 from the middle reaches 218 with its half width of 18, just inside the
        // bar's half length of 220.
        touch.tiltTravel = 200.0f;
        touch.tiltGroup = tilt;

        // The hinted button of the guided level: a pulsing "race" marker over the gas pedal.
        engine::Button& race = ui_.button(group, "gamePlayButton", own(call<"racepressdemo">(gm)),
                                          "RACE!", {820, 150}, kGreen, {220, 90});
        mirrored(race.object());
        auto& pulse = race.object().add<UiAnimation>();
        pulse.kind = UiAnimation::Kind::Pulse;
        // The button is made for every level and merely hidden outside the guided one, so the
        // manager's gamePlayButton is set either way.
        race.object().setActive(demo);
        gm.gamePlayButton = race;
    }

    // Makes the hint cards of the guided level: gas, brake and respawn, in that order, which is
    // also their index in demosettingssubpanels.
    void guidance(Manager& gm, SceneObject& canvas) {
        SceneObject& main = ui_.rect("demosettingspanelmain", canvas, {0.5f, 0.5f}, {0, 0}, {1, 1});
        // The holder and each card are hidden separately, so a hint shows only when both its card
        // and this holder are active.
        main.setActive(false);
        gm.demosettingspanelmain = main;
        const struct {
            const char* title;
            const char* detail;
        } hints[] = {{"HOLD GAS TO RACE", "Keep your thumb on GAS and follow the track"},
                     {"TAP BRAKE", "Slow down before the hurdles: tap BRAKE to go on"},
                     {"FELL OFF?", "Tap RESPAWN to go back to the last checkpoint"}};
        for (int i = 0; i < 3; ++i) {
            SceneObject& card = ui_.plate(indexedName("demosettingssubpanels", i), main, {0, 250},
                                          {1100, 200}, kShade);
            ui_.text(indexedName("demosettingstitle", i), card, hints[i].title, {0, 40}, 60).color =
                kGold;
            ui_.text(indexedName("demosettingsdetail", i), card, hints[i].detail, {0, -40}, 36);
            card.setActive(false);
            gm.demosettingssubpanels.emplace_back(card);
        }
    }

    // Makes the three badges that count down, in the order they appear, and collects their
    // animations in counters_ for the object that starts them.
    void countdown(SceneObject& canvas) {
        const char* numbers[] = {"3", "2", "1"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& badge = ui_.rect(indexedName("countersprites", i), canvas, {0.5f, 0.5f},
                                          {0, 60}, {260, 260});
            auto& image = ui_.backdrop(badge, kBlue, 130.0f);
            // The badge object stays active and is hidden by its zero alpha. Its number is made
            // just as transparent, or it would show before its turn.
            image.color.a = 0.0f;
            ui_.text(indexedName("countertext", i), badge, numbers[i], {0, 0}, 160).color.a = 0.0f;
            auto& pop = badge.add<UiAnimation>();
            pop.kind = UiAnimation::Kind::Pop;
            // The delays are 1.2, 2.8 and 4.4 seconds. At a length of 1.5 each badge ends 0.1
            // before the next begins, and the last ends at 5.9, so a longer pop needs a wider
            // step.
            pop.delay = 1.2f + 1.6f * static_cast<float>(i);
            pop.length = 1.5f;
            pop.peakAlpha = 0.9f;
            // The animation is switched off until the countdown object enables it; left on, it
            // could run before the intro is ready.
            pop.setEnabled(false);
            counters_.emplace_back(pop);
        }
    }

    // Builds the hidden pause panel. Its settings button is made before the settings panel exists,
    // which openSettings allows for.
    void pausePanel(Manager& gm, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("levelPausePanel", canvas, kShade);
        panel.setActive(false);
        gm.levelPausePanel = panel;
        ui_.text("pausedtitle", panel, "PAUSED", {0, 330}, 96);
        ui_.plate("pausecard", panel, {0, -20}, {560, 520}, kCard);
        // One column down the card.
        const Placement column{{0, -45}, {0, 130}, 1, 4};
        // The column's step of 130 leaves 20 between buttons that are 110 high; a taller button
        // needs a larger step.
        ui_.button(panel, "Resume", own(call<"Resume">(gm)), "RESUME", column[0], kGreen,
                   {400, 110});
        ui_.button(panel, "Restart", own(call<"Restart">(gm)), "RESTART", column[1], kBlue,
                   {400, 110});
        ui_.button(panel, "settingsfrompause", openSettings(gm), "SETTINGS", column[2], kGrey,
                   {400, 110});
        ui_.button(panel, "mainMenu", own(call<"mainMenu">(gm)), "HOME", column[3], kBlue,
                   {400, 110});
    }

    // Builds the settings panel and, within it, the way into the driving panel. It also fills
    // settingsPanel_, closeSettings_, drivingPanel_ and closeDriving_, which canvas() reads
    // straight afterwards for the back key.
    void settingsPanel(Manager& gm, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("settingspanel", canvas, kShade);
        panel.setActive(false);
        *settingsPanel_ = panel;
        ui_.text("settingstitle", panel, "SETTINGS", {0, 400}, 84);
        ui_.plate("settingscard", panel, {0, -20}, {1400, 700}, kCard);
        auto& indicators = panel.add<SettingsIndicators>();
        indicators.manager = gm;

        // Makes a caption, a square button and a tick inside that button, and returns the tick,
        // since that is the part the manager switches with the setting.
        const auto toggle = [&](const char* name, const char* label, float y,
                                ButtonCall run) -> SceneObject& {
            ui_.text(std::string(name) + "caption", panel, label, {-520, y}, 44).color = kCaption;
            engine::Button& b =
                ui_.button(panel, name, own(std::move(run)), "", {-300, y}, kGrey, {90, 90});
            SceneObject& tick =
                ui_.rect(std::string(name) + "tick", b.object(), {0.5f, 0.5f}, {0, 0}, {56, 56});
            ui_.backdrop(tick, kGreen, 14.0f);
            return tick;
        };
        gm.soundtick = toggle("Soundbtnclick", "SOUND", 230, call<"Soundbtnclick">(gm));
        gm.musictick = toggle("Musicbtnclick", "MUSIC", 100, call<"Musicbtnclick">(gm));

        const auto slider = [&](const char* name, float y, std::function<void()> saved) {
            SceneObject& o = ui_.rect(name, panel, {0.5f, 0.5f}, {170, y}, {560, 48});
            auto& s = o.add<engine::Slider>();
            // The starting value is set without a notice, so building the slider does not store a
            // setting the player never chose.
            s.setValueWithoutNotify(1.0f);
            // A drag stores the setting when the finger lets go, not at every frame of it.
            s.onValueChanged = [&s, saved](float) {
                // A change while the finger is down is left to the release below; a change that
                // comes without holding the slider has no release to wait for, so it is stored at
                // once.
                if (!s.held) saved();
            };
            // The callback is moved only here, after the handler above has taken its copy; in the
            // other order that handler would be left with an empty function.
            s.onReleased = [saved = std::move(saved)](float) { saved(); };
            return engine::Ref<engine::Slider>(&s);
        };
        gm.soundslider = slider("soundslider", 230, [&gm] { gm.soundSaved(); });
        gm.musicslider = slider("musicslider", 100, [&gm] { gm.musicSaved(); });

        ui_.text("trackcaption", panel, "TRACK", {-520, -20}, 44).color = kCaption;
        // The song's name between its two arrows.
        const Placement track = UiBuilder::row({170, -20}, 250, 3);
        // The arrows take the outer places 0 and 2 and the song's name takes place 1, which is
        // written further down.
        ui_.button(panel, "musiclistleft", own(call<"musiclistleft">(gm)), "<", track[0], kBlue,
                   {100, 90});
        ui_.button(panel, "musiclistright", own(call<"musiclistright">(gm)), ">", track[2], kBlue,
                   {100, 90});
        indicators.trackName = ui_.text("trackname", panel, "SONG 1", track[1], 44);

        ui_.text("controlscaption", panel, "CONTROLS", {-520, -150}, 44).color = kCaption;
        // The first word of each pair is both the button's name and the argument the manager
        // receives, so it must stay as the manager knows it; the second is only the label.
        const char* controls[][2] = {
            {"btnsctr", "BUTTONS"}, {"steeringctr", "WHEEL"}, {"tiltctr", "TILT"}};
        const Placement controlRow = UiBuilder::row({90, -150}, 260, 3);
        for (int i = 0; i < 3; ++i) {
            const std::string text = controls[i][0];
            engine::Button& b = ui_.button(panel, text, own(call<"controlsChangeInMM">(gm, text)),
                                           controls[i][1], controlRow[i], kBlue, {240, 90});
            // The images are collected in the order of the table, so the place of a button here
            // tells which control it stands for.
            indicators.controlButtons.emplace_back(b.object().get<engine::Image>());
        }
        ui_.text("sidecaption", panel, "PEDALS", {-520, -270}, 44).color = kCaption;
        // The label says where the pedals go, which is the opposite of the side in the key:
        // "leftcontrl" is labelled as pedals on the right. Swapping the labels to match the keys
        // would mislead the player.
        const char* sides[][2] = {{"leftcontrl", "ON THE RIGHT"}, {"rightcontrl", "ON THE LEFT"}};
        const Placement sideRow = UiBuilder::row({95, -270}, 390, 2);
        for (int i = 0; i < 2; ++i) {
            const std::string text = sides[i][0];
            engine::Button& b =
                ui_.button(panel, text, own(call<"controlsSideChangeInMM">(gm, text)), sides[i][1],
                           sideRow[i], kBlue, {360, 90});
            indicators.sideButtons.emplace_back(b.object().get<engine::Image>());
        }
        // The back key closes the panel this way, in the same two steps as the CLOSE button: hide
        // the panel, then tell the manager. A change to one needs the same change in the other.
        closeSettings_ = [&gm, panelRef = engine::Ref<SceneObject>(&panel)] {
            engine::show(panelRef, false);
            gm.settingONoff("settingsoff");
        };
        ui_.button(panel, "settingsoff",
                   own(call<"settingONoff">(gm, "settingsoff")
                           .first([panelRef = engine::Ref<SceneObject>(&panel)] {
                               engine::show(panelRef, false);
                           })),
                   "CLOSE", {0, -440}, kGreen, {360, 110});

        DrivingWiring wiring;
        wiring.setSteering = [&gm](int control) {
            // The driving panel names a control by number, and this list turns it into the
            // manager's key: 0 is buttons, 1 the wheel, 2 tilt. The order matches the table of
            // control buttons above, and the number must be from 0 to 2 as it is used as an index.
            static constexpr std::array<const char*, 3> kControlKeys{"btnsctr", "steeringctr",
                                                                     "tiltctr"};
            gm.controlsChangeInMM(kControlKeys[static_cast<std::size_t>(control)]);
        };
        wiring.click = [&gm] { gm.BtnClickSound(); };
        wiring.leftHandedKey = keys::sidecontrol;
        // The same wiring goes to the panel and to its button, so it has to be complete before
        // either is built.
        DriveSettingsPanel& driving = buildDrivingPanel(ui_, panel, wiring);
        buildDrivingButton(ui_, panel, driving, wiring, {420, -440}, {300, 110});
        drivingPanel_ = driving.object();
        // The handler holds a reference to the panel's component, which the scene owns, and stays
        // usable after the builder is gone.
        closeDriving_ = [&driving] { driving.close(); };
    }

    // Builds the hidden panel for a finished level. It has two headings, one for normal levels and
    // one for training, over a shared cash plate and a shared row of buttons.
    void completePanel(Manager& gm, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("LevelCompletePanel", canvas, kShade);
        panel.setActive(false);
        gm.LevelCompletePanel = panel;

        SceneObject& normal = ui_.rect("gamecompletenormal", panel, {0.5f, 0.5f}, {0, 0}, {1, 1});
        ui_.text("completetitle", normal, "LEVEL COMPLETE", {0, 360}, 96);
        ui_.text("completedetail", normal, "Great driving! The track is yours.", {0, 270}, 40)
            .color = kCaption;
        gm.gamecompletenormal = normal;
        SceneObject& guided = ui_.rect("gamecompletedemo", panel, {0.5f, 0.5f}, {0, 0}, {1, 1});
        ui_.text("demotitle", guided, "TRAINING COMPLETE", {0, 360}, 96);
        ui_.text("demodetail", guided, "You are ready for the stunt levels!", {0, 270}, 40).color =
            kCaption;
        // The normal heading is the one that shows by default; both use the same place, so only
        // one of them should be active at a time.
        guided.setActive(false);
        gm.gamecompletedemo = guided;

        // A timed level's card of the run's time and medal stands beside the cash; the guided
        // first level has only the cash.
        const bool timed = scene_.runtime().prefs().getInt(keys::gameDemoCheck) != 0;
        // Beside the medal card the plate is centred at -390 and, being 720 wide, covers -750 to
        // -30, clear of the middle; without the card it is centred. The cash parts below are
        // placed from this point, so they move with it.
        const glm::vec2 at = timed ? glm::vec2{-390, 70} : glm::vec2{0, 110};
        ui_.plate("completestats", panel, at, {720, 200}, kPlate);
        ui_.text("cashcaption", panel, "CASH", at + glm::vec2{-170, 0}, 48).color = kCaption;
        SceneObject& coin =
            ui_.rect("completecoin", panel, {0.5f, 0.5f}, at + glm::vec2{30, 0}, {64, 64});
        ui_.backdrop(coin, kGold, 32.0f);
        ui_.text("completecoinmark", coin, "$", {0, 0}, 42).color = {0.35f, 0.25f, 0.0f, 1};
        // The guided level gets no medal card, and so its runs are not wired for recording here
        // either.
        if (timed) recordRuns(gm, buildMedalCard(ui_, panel, {390, 70}), true);
        gm.rewardText = ui_.text("rewardText", panel, "", at + glm::vec2{180, 0}, 56);
        // Room for the largest reward, "+499", which the text is written with later.
        gm.rewardText->object().get<engine::UiRect>()->size = {240, 80};
        gm.rewardText->color = kGold;

        const Placement choices = UiBuilder::row({0, -180}, 330, 3);
        // The manager keeps the NEXT button's object apart from the others, so it can be hidden or
        // shown without touching RESTART and HOME.
        gm.nextbtn =
            ui_.button(panel, "Next", own(call<"Next">(gm)), "NEXT", choices[2], kGreen, {300, 120})
                .object();
        ui_.button(panel, "Restart", own(call<"Restart">(gm)), "RESTART", choices[1], kBlue,
                   {300, 120});
        ui_.button(panel, "mainMenu", own(call<"mainMenu">(gm)), "HOME", choices[0], kBlue,
                   {300, 120});
    }

    // Builds the hidden panel for a failed level. It offers only RESTART and HOME, with no way on
    // to the next level.
    void failPanel(Manager& gm, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("levelFailPanel", canvas, kShade);
        panel.setActive(false);
        gm.levelFailPanel = panel;
        ui_.text("failtitle", panel, "LEVEL FAILED", {0, 330}, 96).color = {1.0f, 0.55f, 0.5f, 1};
        ui_.text("faildetail", panel, "Crashed! Try again, you nearly had it.", {0, 230}, 44)
            .color = kCaption;
        const Placement choices = UiBuilder::row({0, -120}, 360, 2);
        // The step of 360 leaves 40 between buttons that are 320 wide.
        ui_.button(panel, "Restart", own(call<"Restart">(gm)), "RESTART", choices[1], kGreen,
                   {320, 120});
        ui_.button(panel, "mainMenu", own(call<"mainMenu">(gm)), "HOME", choices[0], kBlue,
                   {320, 120});
    }

    // The handler runs alone: the manager plays its own click, which obeys the sound setting.
    static ButtonCall own(ButtonCall call) { return std::move(call).ownClick(); }
    // Shows the settings panel, built after the buttons that open it, then tells the manager.
    ButtonCall openSettings(Manager& gm) {
        // The handler copies the shared pointer and looks inside it when the button is pressed.
        // Copying the Ref itself would keep the empty one that exists while the early buttons are
        // made.
        return own(call<"settingONoff">(gm, "settingson").first([settings = settingsPanel_] {
            engine::show(*settings, true);
        }));
    }

    UiBuilder ui_;
    engine::Scene& scene_;
    // Set by world() and read by levels(), which tests it for null before aiming the flight.
    IntroCameraFlight* flight_ = nullptr;
    engine::Ref<engine::TouchControls> touch_;
    // Both close handlers are empty until settingsPanel() has run, so the back key must not be
    // given them earlier.
    std::function<void()> closeSettings_;
    std::function<void()> closeDriving_;
    engine::Ref<SceneObject> drivingPanel_;
    std::vector<engine::Ref<UiAnimation>> counters_;
    // Buttons made before the settings panel open it once it exists.
    std::shared_ptr<engine::Ref<SceneObject>> settingsPanel_ =
        std::make_shared<engine::Ref<SceneObject>>();
};

}  // namespace

// The builder is a temporary and is destroyed when this returns; the scene keeps the objects it
// made.
void buildFinalScene(engine::Scene& scene) {
    FinalSceneBuilder(scene).build();
}

}  // namespace game::garageflow
