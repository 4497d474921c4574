// Every panel of both front-ends as a player opens it, one at a time, on the shipped scenes:
// its texts fit their boxes, its controls lie whole on the canvas without overlapping each
// other, and no ad banner covers its texts or controls.
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MainAdsManager.h"
#include "ads/largebannercontrol.h"
#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/SceneCatalog.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

using engine::Rect;
using engine::SceneObject;

struct LayoutCase {
    const char* label;
    game::FrontEnd flow;
    const char* scene;
    int mode = 0;  // the main flow's game mode, for "GamePlay"

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }
};

// Less than a pixel of shared edge is no overlap.
constexpr float kSlack = 1.0f;

bool overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

bool within(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->transform().parent()) {
        if (at == &root) return true;
    }
    return false;
}

bool inScrollView(const SceneObject& o) {
    for (const SceneObject* at = o.transform().parent(); at; at = at->transform().parent()) {
        if (at->get<engine::ScrollRect>()) return true;
    }
    return false;
}

// The panels of a scene: the canvas-filling rectangles the scene builders make for screens,
// popups and overlays.
bool isPanel(const SceneObject& o) {
    const auto* rect = o.get<engine::UiRect>();
    return rect && !o.get<engine::Canvas>() && rect->size == glm::vec2(1920.0f, 1080.0f);
}

// The nearest box drawn behind `o` below `panel`: a parent with a picture or colour that does
// not fill the canvas.
const SceneObject* drawnBoxBehind(const SceneObject& o, const SceneObject& panel) {
    for (const SceneObject* at = o.transform().parent(); at && at != &panel;
         at = at->transform().parent()) {
        if (at->get<engine::Image>() && !isPanel(*at)) return at;
    }
    return nullptr;
}

// Where the drawn text lies: its lines measured, placed in its own box by its alignment.
Rect textBlock(engine::TextRasterizer& font, const engine::Text& text, const Rect& box) {
    glm::vec2 block{0.0f};
    std::string_view rest = text.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const glm::ivec2 size = font.measure(rest.substr(0, end), text.fontSize);
        block.x = std::max(block.x, static_cast<float>(size.x));
        block.y += static_cast<float>(size.y);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0   ? box.x
                    : column == 1 ? box.x + (box.width - block.x) * 0.5f
                                  : box.x + box.width - block.x;
    const float y = row == 0   ? box.y + box.height - block.y
                    : row == 1 ? box.y + (box.height - block.y) * 0.5f
                               : box.y;
    return {x, y, block.x, block.y};
}

class PanelLayout : public testing_support::ContentFixture,
                    public ::testing::WithParamInterface<LayoutCase> {
protected:
    PanelLayout() : ContentFixture(game::scenesOf(GetParam().flow)) {
        engine::ControllerSettings::Instance().reset();
        game::MainAdsManager::Instance = nullptr;
        game::GameManager::winbool = game::GameManager::failbool = false;
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
    }

    // The main flow starts at the splash, whose ad screens travel on over every later scene.
    void open(const LayoutCase& c) {
        if (c.flow == game::FrontEnd::Main && std::string_view(c.scene) != "Splash") {
            ASSERT_TRUE(runtime->loadSceneNow("Splash"));
            frames(1);
        }
        if (c.mode != 0) {
            game::MenuManager::singleModeIntValue = c.mode;
            if (const auto key = game::currentLevelKey(c.mode); !key.empty()) prefs.setInt(key, 0);
        }
        ASSERT_TRUE(runtime->loadSceneNow(c.scene));
        frames(3);
    }

    std::vector<SceneObject*> panels() {
        std::vector<SceneObject*> found;
        for (const auto& o : scene().objects()) {
            if (isPanel(*o)) found.push_back(o.get());
        }
        return found;
    }
    // Each canvas as it is with every panel closed: what stays on screen under them all.
    std::vector<SceneObject*> canvases() {
        std::vector<SceneObject*> found;
        for (const auto& o : scene().objects()) {
            if (o->get<engine::Canvas>()) found.push_back(o.get());
        }
        return found;
    }

    // Shows `panel` and what holds it, and hides every other panel that is not one of those.
    void showAlone(SceneObject& panel, const std::vector<SceneObject*>& all) {
        for (SceneObject* other : all) {
            if (!within(panel, *other)) other->setActive(false);
        }
        for (SceneObject* at = &panel; at; at = at->transform().parent())
            at->setActive(true);
        frames(1);
    }

    // The buttons of `panel` a finger can reach; a button that something else covers fails,
    // unless the cover is another button of the panel laid over it whole (a lock overlay).
    std::vector<engine::Button*> controlsOf(SceneObject& panel) {
        std::vector<engine::Button*> controls;
        for (engine::Button* button : scene().findComponents<engine::Button>()) {
            if (!within(button->object(), panel) || !button->interactable) continue;
            if (inScrollView(button->object())) {
                controls.push_back(button);
                continue;
            }
            const auto why = engine::whyUnreachable(*runtime, *button);
            if (!why) {
                controls.push_back(button);
                continue;
            }
            const Rect box = engine::rectOnCanvas(button->object());
            const engine::Button* cover = engine::buttonAt(*runtime, box.center());
            const bool overlaid = cover && within(cover->object(), panel) &&
                                  inside(box, engine::rectOnCanvas(cover->object()));
            EXPECT_TRUE(overlaid) << GetParam().label << " / " << panel.name() << ": " << *why;
        }
        return controls;
    }

    // Texts: inside the box drawn behind them (a button, a banner, a card), else on the canvas,
    // and clear of the banners.
    void expectTextsFit(engine::TextRasterizer& font, SceneObject& panel, const std::string& where,
                        const std::vector<std::pair<const char*, Rect>>& banners) {
        for (engine::Text* text : scene().findComponents<engine::Text>()) {
            const SceneObject& o = text->object();
            if (text->text.empty() || !within(o, panel) || inScrollView(o)) continue;
            const Rect drawn = textBlock(font, *text, engine::rectOnCanvas(o));
            const SceneObject* box = drawnBoxBehind(o, panel);
            const Rect area = box ? engine::rectOnCanvas(*box) : engine::Canvas::referenceRect();
            EXPECT_TRUE(inside(drawn, area))
                << where << "\"" << text->text << "\" " << describe(drawn) << " runs out of "
                << (box ? box->name() : std::string("the canvas")) << " " << describe(area);
            for (const auto& [banner, bannerArea] : banners) {
                EXPECT_FALSE(overlap(drawn, bannerArea))
                    << where << "the " << banner << " " << describe(bannerArea) << " covers \""
                    << text->text << "\" " << describe(drawn);
            }
        }
    }

    // The banners the main flow keeps over its scenes: the small one always, the rectangle one
    // while a panel that carries its control is shown.
    std::vector<std::pair<const char*, Rect>> bannersOver(SceneObject& panel) {
        std::vector<std::pair<const char*, Rect>> banners;
        if (GetParam().flow != game::FrontEnd::Main ||
            std::string_view(GetParam().scene) == "Splash")
            return banners;
        if (const SceneObject* small = runtime->persistentScene().find("smallBanner", true))
            banners.emplace_back("small banner", engine::rectOnCanvas(*small));
        bool rectangle = false;
        for (auto* control : scene().findComponents<game::largebannercontrol>())
            rectangle = rectangle || within(control->object(), panel);
        if (rectangle) {
            if (const SceneObject* rect = runtime->persistentScene().find("rectBanner", true))
                banners.emplace_back("rectangle banner", engine::rectOnCanvas(*rect));
        }
        return banners;
    }
};

TEST_P(PanelLayout, EveryPanelFitsItsTextsKeepsItsControlsApartAndClearOfTheBanners) {
    open(GetParam());
    engine::TextRasterizer font;
    ASSERT_TRUE(font.ok());
    const std::vector<SceneObject*> all = panels();
    ASSERT_FALSE(all.empty());
    const Rect canvas = engine::Canvas::referenceRect();
    std::vector<SceneObject*> screens = canvases();
    screens.insert(screens.end(), all.begin(), all.end());

    for (SceneObject* panel : screens) {
        showAlone(*panel, all);
        const std::string where = std::string(GetParam().label) + " / " + panel->name() + ": ";
        const auto banners = bannersOver(*panel);

        expectTextsFit(font, *panel, where, banners);

        // Controls of this panel: each one a finger reaches at its centre, or that a lock
        // overlay of the same panel takes the tap for.
        const std::vector<engine::Button*> controls = controlsOf(*panel);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const SceneObject& a = controls[i]->object();
            const Rect ra = engine::rectOnCanvas(a);
            if (!inScrollView(a)) {
                EXPECT_TRUE(inside(ra, canvas)) << where << engine::buttonLabel(*controls[i]) << " "
                                                << describe(ra) << " is not whole on the canvas";
            }
            for (const auto& [banner, area] : banners) {
                EXPECT_FALSE(overlap(ra, area))
                    << where << "the " << banner << " " << describe(area) << " covers "
                    << engine::buttonLabel(*controls[i]) << " " << describe(ra);
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const SceneObject& b = controls[j]->object();
                if (within(a, b) || within(b, a)) continue;
                const Rect rb = engine::rectOnCanvas(b);
                EXPECT_FALSE(overlap(ra, rb))
                    << where << engine::buttonLabel(*controls[i]) << " " << describe(ra)
                    << " overlaps " << engine::buttonLabel(*controls[j]) << " " << describe(rb);
            }
        }
    }
}

// A short message the menu shows over a panel must leave the panel's controls reachable.
using MenuMessages = PanelLayout;

TEST_P(MenuMessages, LeaveThePanelsControlsReachableAndInSight) {
    open(GetParam());
    auto* menu = scene().findComponent<game::MenuManager>(true);
    ASSERT_NE(menu, nullptr);
    const std::vector<SceneObject*> all = panels();
    // Each message, and the button whose panel it is shown over when it lies on no panel.
    const std::tuple<const char*, SceneObject*, SceneObject*> messages[] = {
        {"challengingclickmsg", menu->challengingclickmsg.get(), menu->menu.get()},
        {"MODE2MSG", menu->MODE2MSG.get(), menu->MODE2LOCKED.get()},
        {"MODE3MSG", menu->MODE3MSG.get(), menu->MODE3LOCKED.get()},
        {"MODE4MSG", menu->MODE4MSG.get(), menu->MODE4LOCKED.get()},
        {"video_not_available", menu->video_not_available.get(), menu->menu.get()}};
    const auto panelOf = [](SceneObject* o) {
        for (SceneObject* at = o ? o->transform().parent() : nullptr; at;
             at = at->transform().parent()) {
            if (isPanel(*at)) return at;
        }
        return static_cast<SceneObject*>(nullptr);
    };
    for (const auto& [name, message, trigger] : messages) {
        ASSERT_NE(message, nullptr) << name;
        SceneObject* panel = panelOf(message);
        if (!panel) panel = isPanel(*trigger) ? trigger : panelOf(trigger);
        ASSERT_NE(panel, nullptr) << name;
        showAlone(*panel, all);
        std::vector<engine::Button*> reachable;
        for (engine::Button* button : controlsOf(*panel)) {
            if (!engine::whyUnreachable(*runtime, *button)) reachable.push_back(button);
        }
        message->setActive(true);
        engine::TextRasterizer font;
        std::vector<Rect> drawn = {engine::rectOnCanvas(*message)};
        for (engine::Text* text : scene().findComponents<engine::Text>()) {
            if (within(text->object(), *message) && !text->text.empty())
                drawn.push_back(textBlock(font, *text, engine::rectOnCanvas(text->object())));
        }
        for (engine::Button* button : reachable) {
            // Drawn over a control, a message hides it even where taps pass through.
            EXPECT_EQ(engine::whyUnreachable(*runtime, *button), std::nullopt)
                << name << " shown over " << panel->name();
            if (within(button->object(), *message)) continue;
            const Rect control = engine::rectOnCanvas(button->object());
            for (const Rect& part : drawn) {
                EXPECT_FALSE(overlap(part, control))
                    << name << " " << describe(part) << " covers " << engine::buttonLabel(*button)
                    << " " << describe(control) << " on " << panel->name();
            }
        }
        message->setActive(false);
    }
}

// The race's loading panel once a race starts: the longest name a profile takes and every
// rival's name stay on their plates; with every race open the race grid still fits.
using RaceLayout = PanelLayout;

TEST_P(RaceLayout, TheRaceGridAndTheLoadingPanelFitTheirNames) {
    prefs.setInt(game::keys::ProfileSetUp, 1);
    prefs.setInt(game::keys::SteeringChosen, 1);
    prefs.setString(game::keys::Name, "MAXIMILIAN ALEXANDER WOLF");  // 25 letters, the limit
    prefs.setInt(game::keys::LevelCompleteMultiPlayer, 9);
    open(GetParam());
    auto* menu = scene().findComponent<game::MenuManager>(true);
    ASSERT_NE(menu, nullptr);
    engine::TextRasterizer font;
    ASSERT_TRUE(font.ok());
    const std::vector<SceneObject*> all = panels();

    SceneObject& races = *menu->multiplayer_level_selection;
    showAlone(races, all);
    expectTextsFit(font, races, "race grid: ", bannersOver(races));
    EXPECT_EQ(controlsOf(races).size(), menu->levelsMultiPlayer.size() + 2);  // START and BACK

    const auto why = engine::tapButton(*runtime, "Load_level()");
    ASSERT_FALSE(why) << *why;
    frames(1);
    SceneObject& loading = *menu->loadingMultiPlayer;
    ASSERT_TRUE(loading.activeSelf());
    game::ProfileScript& plate = *menu->profile;
    ASSERT_EQ(plate.PlayerNameOnMP->text, "MAXIMILIAN ALEXANDER WOLF");
    for (const std::string& rival : plate.AINames) {
        plate.AINameOnMP->text = rival;
        expectTextsFit(font, loading, "loading panel with " + rival + ": ", bannersOver(loading));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RaceLayout,
                         ::testing::Values(LayoutCase{"MainMenu", game::FrontEnd::Main,
                                                      "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(Shipped, MenuMessages,
                         ::testing::Values(LayoutCase{"MainMenu", game::FrontEnd::Main,
                                                      "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Shipped, PanelLayout,
    ::testing::Values(
        LayoutCase{"Splash", game::FrontEnd::Main, "Splash"},
        LayoutCase{"MainMenu", game::FrontEnd::Main, "MainMenu"},
        LayoutCase{"GamePlayFreeMode", game::FrontEnd::Main, "GamePlay", game::mode::Free},
        LayoutCase{"GamePlayCareer", game::FrontEnd::Main, "GamePlay", game::mode::Career},
        LayoutCase{"GamePlayChallenge", game::FrontEnd::Main, "GamePlay", game::mode::Challenge},
        LayoutCase{"GamePlayBusStunt", game::FrontEnd::Main, "GamePlay", game::mode::BusStunt},
        LayoutCase{"GamePlayParking", game::FrontEnd::Main, "GamePlay", game::mode::Parking},
        LayoutCase{"GamePlayRace", game::FrontEnd::Main, "GamePlay", game::mode::AiRace},
        LayoutCase{"GarageFlowMainMenu", game::FrontEnd::Garage, "MainMenu"},
        LayoutCase{"GarageFlowGarage", game::FrontEnd::Garage, "Garage"},
        LayoutCase{"GarageFlowLevelSelection", game::FrontEnd::Garage, "LevelSelection"},
        LayoutCase{"GarageFlowFinalScene", game::FrontEnd::Garage, "FinalScene"}),
    [](const auto& info) { return std::string(info.param.label); });

// The ad screens with each card the house network serves: every line stays inside the banner
// or the full-screen card that shows it.
class AdCardLayout : public testing_support::ContentFixture,
                     public ::testing::WithParamInterface<std::size_t> {
protected:
    AdCardLayout() : ContentFixture(game::scenesOf(game::FrontEnd::Main)) {
        game::MainAdsManager::Instance = nullptr;
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        engine::HouseAdsOptions house;
        house.loadLatency = 0.1;
        house.cards = {engine::defaultHouseAdCards().at(GetParam())};
        sdk = &runtime->addService(
            std::make_unique<engine::HouseAdsSdk>(runtime->mainThread(), house));
    }

    // Every text under `box`, each inside it.
    void expectTextsInside(const char* boxName) {
        const SceneObject* box = runtime->persistentScene().find(boxName, true);
        ASSERT_NE(box, nullptr) << boxName;
        const Rect area = engine::rectOnCanvas(*box);
        int lines = 0;
        for (engine::Text* text : runtime->persistentScene().findComponents<engine::Text>()) {
            if (!within(text->object(), *box) || text->text.empty()) continue;
            ++lines;
            const Rect drawn = textBlock(font, *text, engine::rectOnCanvas(text->object()));
            EXPECT_TRUE(inside(drawn, area)) << "\"" << text->text << "\" " << describe(drawn)
                                             << " runs out of " << boxName << " " << describe(area);
        }
        EXPECT_GT(lines, 0) << boxName << " shows the card";
    }

    engine::HouseAdsSdk* sdk = nullptr;
    engine::TextRasterizer font;
};

TEST_P(AdCardLayout, EveryLineStaysInsideItsBannerOrCard) {
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(runtime->loadSceneNow("Splash"));
    frames(1);
    game::MainAdsManager& ads = *game::MainAdsManager::Instance;
    ads.LoadAdBannerSmall();
    ads.LoadAdRECBANNER();
    ads.LoadADMOBINTERTIAL();
    runFor(0.3);
    ads.ShowAdmobSmallBanner();
    ads.ShowAdmobRECBanner();
    frames(1);
    ASSERT_EQ(sdk->visibleBanners().size(), 2u);
    expectTextsInside("smallBanner");
    expectTextsInside("rectBanner");

    ads.ShowAdMOBINTERRIAL();
    frames(1);
    ASSERT_TRUE(sdk->shownAd());
    expectTextsInside("adCard");
}

INSTANTIATE_TEST_SUITE_P(HouseCards, AdCardLayout,
                         ::testing::Range(std::size_t{0}, engine::defaultHouseAdCards().size()),
                         [](const auto& info) { return "Card" + std::to_string(info.index); });

}  // namespace
