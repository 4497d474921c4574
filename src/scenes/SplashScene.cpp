/*
 * Builds the splash scene: a tagged camera, a title canvas with its loading bar, and one root
 * object that carries the ad manager and its screens. The ad builders put two banners, a
 * full-screen ad and a consent form on a canvas under that root, and store each in AdScreens.
 * These start hidden, and their buttons call back into the same AdScreens.
 */
#include "scenes/SplashScene.h"

#include "ads/AdScreens.h"
#include "ads/MainAdsManager.h"
#include "menu/Splash.h"
#include "platform/ads/ConsentForm.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneBuilder.h"
#include "scenes/UiPalette.h"

namespace game {
namespace {

using engine::SceneObject;

engine::Text& inkText(UiBuilder& ui, const char* name, SceneObject& parent, const char* text,
                      glm::vec2 position, int size) {
    engine::Text& t = ui.text(name, parent, text, position, size);
    t.color = kInk;
    return t;
}

void buildTitle(UiBuilder& ui) {
    SceneObject& canvas = ui.canvas("SplashCanvas");
    ui.panel("backdrop", canvas, kNight);
    ui.text("title", canvas, "SKYWAY STUNTS", {0, 160}, 140).color = kOrange;
    ui.text("tagline", canvas, "Stunt driving above the clouds", {0, 40}, 48);

    // The outer rectangle is the faint track and the bar is its child of the same size, so a full
    // bar covers the track exactly.
    SceneObject& loading = ui.rect("loading", canvas, {0.5f, 0.5f}, {0, -260}, {1200, 60});
    loading.add<engine::Image>().color = {1, 1, 1, 0.12f};
    SceneObject& bar = ui.rect("loadingbar", loading, {0.5f, 0.5f}, {0, 0}, {1200, 60});
    auto& fill = bar.add<engine::Image>();
    fill.color = kOrange;
    // The bar starts empty; the Splash component on the track holds a pointer to this image to
    // fill it.
    fill.setFillAmount(0.0f);
    loading.add<Splash>().loadingbar = &fill;
    ui.text("loadingtext", canvas, "LOADING...", {0, -180}, 40);
}

void buildConsentForm(UiBuilder& ui, AdScreens& screens, SceneObject& canvas) {
    SceneObject& panel = ui.panel("consentPanel", canvas, kDim);
    screens.consentPanel = panel;
    SceneObject& card = ui.rect("consentCard", panel, {0.5f, 0.5f}, {0, 0}, {1100, 620});
    card.add<engine::Image>().color = kPaper;
    inkText(ui, "consentTitle", card, "Your privacy", {0, 220}, 64);
    inkText(ui, "consentLine1", card, "Skyway Stunts is free because it shows ads.", {0, 110}, 36);
    inkText(ui, "consentLine2", card, "May we use data from this device to choose them?", {0, 60},
            36);
    inkText(ui, "consentLine3", card, "Your answer is kept on this device.", {0, 10}, 30);
    // Both button names come from ConsentForm's constants, so code that finds the buttons by those
    // constants still finds them after a rename.
    ui.button(card, std::string(engine::ConsentForm::kAcceptButton), call<"acceptConsent">(screens),
              "ACCEPT", {230, -180}, kGreen, {380, 120});
    ui.button(card, std::string(engine::ConsentForm::kDeclineButton),
              call<"declineConsent">(screens), "NO, THANKS", {-230, -180}, kGrey, {380, 120});
    panel.setActive(false);
}

void buildFullScreenAd(UiBuilder& ui, AdScreens& screens, SceneObject& canvas) {
    SceneObject& panel = ui.panel("fullScreenPanel", canvas, kDim);
    screens.fullScreenPanel = panel;
    SceneObject& card = ui.rect("adCard", panel, {0.5f, 0.5f}, {0, 0}, {1300, 760});
    card.add<engine::Image>().color = {0.1f, 0.2f, 0.45f, 1.0f};
    // AdScreens keeps pointers to these three texts. The title and tagline are empty until an ad's
    // words are written into them.
    screens.adCountdown = &ui.text("adCountdown", card, "AD", {0, 300}, 36);
    screens.adTitle = &ui.text("adTitle", card, "", {0, 120}, 72);
    screens.adTagline = &ui.text("adTagline", card, "", {0, 20}, 44);
    ui.button(card, "ad.click", call<"clickAd">(screens), "PLAY NOW", {0, -220}, kOrange,
              {420, 130});
    ui.button(card, "ad.close", call<"closeAd">(screens), "X", {600, 330}, kGrey, {110, 110});
    panel.setActive(false);
}

SceneObject& banner(UiBuilder& ui, const char* name, SceneObject& canvas, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, engine::Ref<engine::Text>& text) {
    SceneObject& b = ui.rect(name, canvas, anchor, position, size);
    // With the pivot equal to the anchor, position {0, 0} keeps the banner wholly on the canvas:
    // {0.5, 1} hangs it from the top centre, {0, 0} sets it in the bottom left corner.
    b.get<engine::UiRect>()->pivot = anchor;
    b.add<engine::Image>().color = {0.98f, 0.85f, 0.2f, 1.0f};
    engine::Text& t = inkText(ui, (std::string(name) + "Text").c_str(), b, "", {0, 0}, 24);
    // The label was made from an empty string, so its box is set to the whole banner to give later
    // words room.
    t.object().get<engine::UiRect>()->size = size;
    // The text parameter is a reference to the caller's AdScreens field, so this assignment is
    // what wires the banner's label.
    text = &t;
    b.setActive(false);
    return b;
}

void buildAdService(engine::Scene& scene, UiBuilder& ui) {
    SceneObject& root = scene.create("MainAdsManager");
    auto& ads = root.add<MainAdsManager>();
    ads.assetDirectory = scene.runtime().assets().directory();
    ads.SceneName = "MainMenu";  // the menu, unless ads.json names another scene
    auto& screens = root.add<AdScreens>();

    SceneObject& canvas = scene.create("AdCanvas", &root);
    // The high order puts the ads above canvases with a lower one, such as a screen they have to
    // cover.
    canvas.add<engine::Canvas>().sortOrder = 100;
    screens.smallBanner = banner(ui, "smallBanner", canvas, {0.5f, 1.0f}, {0, 0}, {960, 120},
                                 screens.smallBannerText);
    screens.rectBanner =
        banner(ui, "rectBanner", canvas, {0.0f, 0.0f}, {0, 0}, {450, 375}, screens.rectBannerText);
    buildFullScreenAd(ui, screens, canvas);
    // Built last on this canvas, the consent form lies over the banners and the full-screen ad.
    buildConsentForm(ui, screens, canvas);
}

}  // namespace

void buildSplashScene(engine::Scene& scene) {
    UiBuilder ui(scene);
    SceneObject& camera = scene.create("Main Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    buildTitle(ui);
    buildAdService(scene, ui);
}

}  // namespace game
