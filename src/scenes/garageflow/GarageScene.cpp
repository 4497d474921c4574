#include "scenes/garageflow/GarageScene.h"

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "garageflow/BackKey.h"
#include "garageflow/VehicleCatalog.h"
#include "garageflow/VehicleSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/MenuScenery.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"
#include "scenes/garageflow/VehicleModels.h"
#include "track/Spinner.h"

namespace game::garageflow {
namespace {

using engine::indexedName;
using engine::SceneObject;

// The other games the link tiles open: key, title, address from assets/links.json.
struct GameLink {
    const char* key;
    const char* title;
    const char* address;
};
constexpr std::array<GameLink, 7> kGameLinks{{
    {"bikestunts", "BIKE STUNTS", "https://skywaystunts.example/games/bike-stunts"},
    {"monstertruck", "MONSTER TRUCK", "https://skywaystunts.example/games/monster-truck"},
    {"citytaxi", "CITY TAXI", "https://skywaystunts.example/games/city-taxi"},
    {"cargotruck", "CARGO TRUCK", "https://skywaystunts.example/games/cargo-truck"},
    {"offroad", "OFFROAD HILLS", "https://skywaystunts.example/games/offroad-hills"},
    {"formularace", "FORMULA RACE", "https://skywaystunts.example/games/formula-race"},
    {"jetski", "JET SKI", "https://skywaystunts.example/games/jet-ski"},
}};

// Turns the showroom stand slowly, so every side of the vehicle on show comes round.
class ShowroomSpin : public engine::Behaviour<ShowroomSpin> {
public:
    static constexpr float kDegreesPerSecond = 14.0f;
    void update() override { spin(*this, Axis::Y, kDegreesPerSecond, Rate::PerSecond); }
    static constexpr auto operations = engine::operations();
};

// Fills the loading bar over the wait before the guided level, in game time like the wait.
class LoadingFill : public engine::Behaviour<LoadingFill> {
public:
    engine::Ref<engine::Image> bar;
    float seconds = static_cast<float>(VehicleSelection::kDemoLoadingDelay);

    void onEnable() override {
        elapsed_ = 0.0f;
        if (bar) bar->setFillAmount(0.0f);
    }
    void update() override {
        elapsed_ += time().deltaTime();
        if (bar) bar->setFillAmount(elapsed_ / seconds);
    }
    static constexpr auto operations = engine::operations();

private:
    float elapsed_ = 0.0f;
};

class GarageBuilder {
public:
    explicit GarageBuilder(engine::Scene& scene)
        : scene_(scene),
          ui_(scene),
          vehicles_(
              VehicleCatalog::read(scene.runtime().assets().directory(), scene.runtime().log())) {}

    void build() {
        SceneObject& holder = scene_.create("VehicleSelection");
        // Hidden while the cast is set, so its set-up sees every field.
        holder.setActive(false);
        vs_ = &holder.add<VehicleSelection>();
        world();
        audio();
        SceneObject& canvas = ui_.canvas("Canvas");
        topBar(canvas);
        stats(canvas);
        firstRunOverlay(canvas);
        shop(canvas);
        arrows(canvas);
        messages(canvas);
        moreGames(canvas);
        loading(canvas);
        backKey(canvas);
        holder.setActive(true);
    }

private:
    using Handler = void (VehicleSelection::*)();

    // A button whose tap runs only the handler: the handlers play the garage's own click,
    // which follows the "Sound" switch.
    engine::Button& button(SceneObject& parent, const std::string& name, ButtonCall call,
                           const std::string& label, glm::vec2 at, glm::vec4 colour,
                           glm::vec2 size = {320, 110}) {
        return ui_.button(parent, name, std::move(call).ownClick(), label, at, colour, size);
    }
    std::function<void()> bound(Handler handler) {
        return [self = engine::Ref<VehicleSelection>(vs_), handler] {
            if (self) (self.get()->*handler)();
        };
    }

    // A number on a rounded dark pill.
    void pill(engine::Text& text, glm::vec2 size) {
        text.object().get<engine::UiRect>()->size = size;
        ui_.backdrop(text.object(), kPill, size.y * 0.5f);
    }

    void world() {
        buildMenuScenery(scene_);
        SceneObject& sun = scene_.create("Directional Light");
        sun.transform().setEulerAngles({45, -40, 0});
        sun.add<engine::Light>().intensity = 1.1f;

        SceneObject& camera = scene_.create("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 2.3f, -7.4f});
        camera.transform().lookAt({0, 0.7f, 0});
        camera.add<engine::Camera>().fieldOfView = 60.0f;

        SceneObject& stand = scene_.create("vehicleStand");
        // Starts on the front three-quarters, the view a buyer wants first.
        stand.transform().setLocalEulerAngles({0, 215, 0});
        stand.add<ShowroomSpin>();
        for (int i = 0; i < kVehicleCount; ++i) {
            const VehicleEntry& entry = vehicles_[i];
            SceneObject& model = vehicle(stand, i);
            // The screen opens on vehicle 0; an arrow press leaves exactly one shown.
            model.setActive(i == 0);
            vs_->vehicleList.emplace_back(model);
            vs_->prices.push_back(entry.price);
            vs_->vehicleInfo_List.push_back(
                {entry.speed, entry.handling, entry.acceleration, entry.grip});
        }
    }

    // The vehicle's model on the stand, as the player will drive it.
    SceneObject& vehicle(SceneObject& stand, int index) {
        SceneObject& model = scene_.create(indexedName("vehicleList", index), &stand);
        buildVehicleModel(scene_, model, vehicles_[index]);
        return model;
    }

    void audio() {
        SceneObject& clickObject = scene_.create("soundAudioSource");
        auto& click = clickObject.add<engine::AudioSource>();
        click.clip = soundClip("click");
        click.playOnAwake = false;
        click.volume = 0.7f;
        vs_->soundAudioSource = &click;

        SceneObject& musicObject = scene_.create("musicAudioSource");
        auto& music = musicObject.add<engine::AudioSource>();
        for (int i = 0; i < kSongCount; ++i)
            vs_->musicAudioSourcelist.push_back(song(i));
        music.clip = vs_->musicAudioSourcelist.front();
        music.loop = true;
        music.volume = 0.6f;
        vs_->musicAudioSource = &music;
    }

    void topBar(SceneObject& canvas) {
        ui_.plate("topbar", canvas, {0, 475}, {1920, 130}, kPlate);
        ui_.text("title", canvas, "GARAGE", {0, 475}, 64);
        // Not among the first run's hidden controls: every screen keeps its way back.
        button(canvas, "Back", call<"Back">(*vs_), "BACK", {-800, 475}, kBlue, {240, 90});
        ui_.text("cashcaption", canvas, "CASH", {560, 475}, 36).color = kGold;
        engine::Text& cash = ui_.text("totalEarningTxt", canvas, "0", {780, 475}, 48);
        pill(cash, {300, 84});
        vs_->totalEarningTxt = &cash;
    }

    // The stats card on the left: one bar per stat, filled to the vehicle's value.
    void stats(SceneObject& canvas) {
        SceneObject& card =
            ui_.plate(indexedName("alluielements", 0), canvas, {-700, 30}, {440, 430}, kShade);
        vs_->alluielements.emplace_back(card);
        ui_.text("statstitle", card, "STATS", {0, 160}, 40).color = kGold;
        const std::array<std::pair<const char*, engine::Ref<engine::Image>*>, 4> rows{{
            {"speed", &vs_->speed},
            {"acceleration", &vs_->acceleration},
            {"handling", &vs_->handling},
            {"grip", &vs_->grip},
        }};
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const float y = 80.0f - 80.0f * static_cast<float>(r);
            std::string caption = rows[r].first;
            for (char& c : caption)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            engine::Text& label = ui_.text(caption + "caption", card, caption, {0, y + 22}, 26);
            auto* rect = label.object().get<engine::UiRect>();
            rect->position = {-180, y + 22};
            rect->pivot = {0, 0.5f};
            label.alignment = engine::TextAlignment::MiddleLeft;
            label.color = kCaption;
            ui_.plate(caption + "track", card, {0, y - 14}, {360, 24}, kTrack);
            SceneObject& fill = ui_.rect(rows[r].first, card, {0.5f, 0.5f}, {0, y - 14}, {360, 24});
            engine::Image& bar = ui_.backdrop(fill, kBlue, 12.0f);
            *rows[r].second = &bar;
        }
    }

    // During the first run only Play is left; this says what it does.
    void firstRunOverlay(SceneObject& canvas) {
        SceneObject& overlay = ui_.panel("backdemoimg", canvas, {0, 0, 0, 0});
        SceneObject& note = ui_.plate("backdemonote", overlay, {700, -130}, {500, 190}, kShade);
        ui_.text("backdemotitle", note, "YOUR FIRST RIDE", {0, 45}, 40).color = kGold;
        ui_.text("backdemohint", note, "Tap PLAY for your first stunt", {0, -30}, 27);
        overlay.setActive(false);
        vs_->backdemoimg = overlay;
    }

    // The right card: price and Buy for a locked vehicle, Play for an owned one.
    void shop(SceneObject& canvas) {
        SceneObject& lock = ui_.rect("lockSprite", canvas, {0.5f, 0.5f}, {0, 300}, {120, 120});
        ui_.lockBadge(lock);
        lock.setActive(false);
        vs_->lockSprite = lock;

        SceneObject& buy = ui_.plate("buybutton", canvas, {700, -130}, {440, 440}, kShade);
        ui_.text("pricecaption", buy, "PRICE", {0, 150}, 32).color = kCaption;
        // The scene's first text stays until an arrow moves off vehicle 0.
        engine::Text& price =
            ui_.text("priceText", buy, std::to_string(vehicles_[0].price), {0, 70}, 52);
        pill(price, {340, 90});
        price.color = kGold;
        vs_->priceText = &price;
        button(buy, "buy", call<"Buy">(*vs_), "BUY", {0, -110}, kGreen, {340, 120});
        buy.setActive(false);
        vs_->buybutton = buy;

        SceneObject& play = button(canvas, "playButton", call<"Play">(*vs_), "PLAY", {700, -390},
                                   kGreen, {420, 140})
                                .object();
        vs_->playButton = play;
    }

    void arrows(SceneObject& canvas) {
        const Placement arrows = UiBuilder::row({0, -20}, 800, 2);
        vs_->leftButton =
            &button(canvas, "leftButton", call<"LeftFun">(*vs_), "<", arrows[0], kGrey, {110, 150});
        vs_->rightButton = &button(canvas, "rightButton", call<"RightFun">(*vs_), ">", arrows[1],
                                   kGrey, {110, 150});
        vs_->alluielements.emplace_back(vs_->leftButton->object());
        vs_->alluielements.emplace_back(vs_->rightButton->object());
    }

    void messages(SceneObject& canvas) {
        // Below the vehicle, clear of the arrows and the shop card; a tap dismisses it early.
        SceneObject& message =
            button(canvas, "insuficientCash", call<"inSufficientCashCancel">(*vs_), "", {0, -330},
                   kRed, {860, 170})
                .object();
        ui_.text("insuficientCashtitle", message, "Not enough cash!", {0, 22}, 56);
        ui_.text("insuficientCashhint", message, "Win levels to earn more", {0, -45}, 30);
        message.setActive(false);
        vs_->insuficientCash = message;
    }

    // The other games: a button in the top bar opens a card of tiles, one per game.
    void moreGames(SceneObject& canvas) {
        // The opener comes first, so the open panel's shade covers it too.
        // The card is the scene's own, so opening and closing it are scene steps.
        const auto shown = std::make_shared<engine::Ref<SceneObject>>();
        const auto toggle = [self = engine::Ref<VehicleSelection>(vs_), shown](bool open) {
            return [self, shown, open] {
                if (self) self->BtnClickSound();
                engine::show(*shown, open);
            };
        };
        engine::Button& opener = button(canvas, indexedName("alluielements", 3),
                                        ButtonCall::sceneStep("showMoreGames", toggle(true)),
                                        "MORE GAMES", {-460, 475}, kGrey, {340, 90});
        vs_->alluielements.emplace_back(opener.object());
        SceneObject& panel = ui_.panel("moreGamesPanel", canvas, {0, 0, 0, 0.6f});
        *shown = panel;

        SceneObject& card = ui_.plate("moreGamesCard", panel, {0, 0}, {1320, 720}, kShade);
        ui_.text("moreGamesTitle", card, "MORE GAMES", {0, 290}, 56).color = kGold;
        // Four to a row, a short last row in the middle.
        Placement tiles =
            UiBuilder::grid({0, 35}, {300, 190}, 4, static_cast<int>(kGameLinks.size()));
        tiles.centreLastRow = true;
        VehicleSelection& vs = *vs_;
        for (int i = 0; i < static_cast<int>(kGameLinks.size()); ++i) {
            const GameLink& game = kGameLinks[static_cast<std::size_t>(i)];
            const std::string key = game.key;
            button(
                card, std::string("game") + key,
                call<"adsbtnClicked">(vs, key).first([self = engine::Ref<VehicleSelection>(vs_)] {
                    if (self) self->BtnClickSound();
                }),
                game.title, tiles[i], kBlue, {270, 150});
            vs_->adsLinks.emplace(key, game.address);
        }
        closeMoreGames_ = toggle(false);
        button(card, "closeMoreGames", ButtonCall::sceneStep("closeMoreGames", closeMoreGames_),
               "CLOSE", {0, -270}, kRed, {280, 100});
        panel.setActive(false);
        moreGamesPanel_ = &panel;
    }

    void loading(SceneObject& canvas) {
        SceneObject& panel = ui_.panel("loadingPanel", canvas, {0.03f, 0.04f, 0.07f, 0.96f});
        ui_.text("loadingtitle", panel, "LOADING", {0, 120}, 80).color = kGold;
        ui_.text("loadinghint", panel, "Your first stunt is about to begin", {0, 20}, 36);
        ui_.plate("loadingtrack", panel, {0, -90}, {1000, 44}, kTrack);
        SceneObject& fill = ui_.rect("loadingbar", panel, {0.5f, 0.5f}, {0, -90}, {1000, 44});
        auto& filler = panel.add<LoadingFill>();
        filler.bar = &ui_.backdrop(fill, kGold, 22.0f);
        panel.setActive(false);
        vs_->loadingPanel = panel;
    }

    // Back closes what is open over the garage, else goes back to the menu; the loading
    // screen, already on its way, ignores it.
    void backKey(SceneObject& canvas) {
        auto& back = canvas.add<BackKey>();
        back.add(*vs_->loadingPanel, {});
        back.add(*moreGamesPanel_, closeMoreGames_);
        back.add(*vs_->insuficientCash, bound(&VehicleSelection::inSufficientCashCancel));
        back.add(canvas, bound(&VehicleSelection::Back));
    }

    engine::Scene& scene_;
    UiBuilder ui_;
    const VehicleCatalog vehicles_;
    VehicleSelection* vs_ = nullptr;
    SceneObject* moreGamesPanel_ = nullptr;
    std::function<void()> closeMoreGames_;
};

}  // namespace

void buildGarageScene(engine::Scene& scene) {
    GarageBuilder(scene).build();
}

}  // namespace game::garageflow
