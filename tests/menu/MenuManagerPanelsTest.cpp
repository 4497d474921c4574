// Panel handlers, the timed messages, the customisation camera steps and the external links.

#include <functional>
#include <string>
#include <vector>

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace menu_manager_test {
namespace {

using Handler = void (MenuManager::*)();
using Field = Object MenuManager::*;

// One row for each button handler. Only the panels named in a row are checked, so a panel that
// must stay open has to be listed under shows, even when the handler does not touch it.
struct PanelCase {
    const char* name;
    Handler handler;
    std::vector<Field> before;  // shown before the handler
    std::vector<Field> hides;
    std::vector<Field> shows;
};

class MenuManagerPanelHandlers : public MenuManagerFixture,
                                 public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MenuManagerPanelHandlers, HidesAndShowsItsPanels) {
    const PanelCase& c = GetParam();
    startMenu();
    // Panels that the handler should close are opened first, because a panel that was never open
    // would pass the hidden check without any work being done.
    for (Field f : c.before)
        (menu->*f)->setActive(true);
    std::invoke(c.handler, *menu);
    for (Field f : c.hides)
        EXPECT_FALSE(shown(menu->*f)) << c.name;
    for (Field f : c.shows)
        EXPECT_TRUE(shown(menu->*f)) << c.name;
}

using M = MenuManager;

// The row for mode_selection_back hides nothing: the modes panel is open beforehand and must still
// be showing once the store is back. The last argument names each test after its row, so the names
// must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    MenuManagerPanels, MenuManagerPanelHandlers,
    ::testing::Values(
        PanelCase{"playGame", &M::playGame, {}, {&M::menu}, {&M::Store, &M::store_assets}},
        PanelCase{"store_back",
                  &M::store_back,
                  {&M::Store, &M::store_assets},
                  {&M::Store, &M::store_assets},
                  {&M::menu}},
        PanelCase{"after_car_selection",
                  &M::after_car_selection,
                  {&M::Store, &M::store_assets},
                  {&M::Store, &M::store_assets},
                  {&M::single_player_modes_panel}},
        PanelCase{"mode_selection_back",
                  &M::mode_selection_back,
                  {&M::single_player_modes_panel},
                  {},
                  {&M::store_assets, &M::Store, &M::single_player_modes_panel}},
        PanelCase{"single_player_mode_back",
                  &M::single_player_mode_back,
                  {&M::single_player_modes_panel},
                  {&M::single_player_modes_panel},
                  {}},
        PanelCase{"cancel_privacy",
                  &M::cancel_privacy,
                  {&M::privacy_panel},
                  {&M::privacy_panel},
                  {&M::menu}},
        PanelCase{"edit_profile", &M::edit_profile, {}, {&M::menu}, {&M::ProfilePanel}},
        PanelCase{
            "exit_profile", &M::exit_profile, {&M::ProfilePanel}, {&M::ProfilePanel}, {&M::menu}},
        PanelCase{"exit", &M::exit, {}, {&M::menu}, {&M::exit_panel}},
        PanelCase{"no", &M::no, {&M::exit_panel}, {&M::exit_panel}, {&M::menu}},
        PanelCase{"store_camera", &M::store_camera, {}, {}, {&M::Store}}),
    [](const auto& info) { return std::string(info.param.name); });

using MenuManagerPanels = MenuManagerFixture;

TEST_F(MenuManagerPanels, PlayGameShowsTheSmallBanner) {
    startMenu();
    menu->playGame();
    EXPECT_EQ(ads->requests().back(), "ShowAdmobSmallBanner");
}

// Accepting writes 1 to policyAccepted, and opening the panel again reads that key. The same
// button is therefore offered on the first visit and gone on the second, without restarting the
// menu.
TEST_F(MenuManagerPanels, PrivacyAcceptButtonOnlyWhileNotAccepted) {
    startMenu();
    menu->privacyOpen();
    EXPECT_FALSE(shown(menu->menu));
    EXPECT_TRUE(shown(menu->privacy_panel));
    EXPECT_TRUE(shown(menu->accept_button));

    menu->accept_privacy();
    EXPECT_EQ(prefs.getInt(game::keys::policyAccepted), 1);
    EXPECT_FALSE(shown(menu->privacy_panel));
    EXPECT_TRUE(shown(menu->menu));

    menu->privacyOpen();
    EXPECT_FALSE(shown(menu->accept_button));
}

TEST_F(MenuManagerPanels, YesQuits) {
    startMenu();
    // Checked before the press as well, so that a quit already requested during start cannot pass
    // for the button's work.
    EXPECT_FALSE(runtime->quitRequested());
    menu->yes();
    EXPECT_TRUE(runtime->quitRequested());
}

// Describes a message that closes by itself. The others are messages that the same handler must
// close at once, and hideAfter is the delay until its own message goes.
struct MessageCase {
    const char* name;
    Handler handler;
    Field message;
    std::vector<Field> others;  // hidden by the handler
    double hideAfter;
};

class MenuManagerMessages : public MenuManagerFixture,
                            public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MenuManagerMessages, ShowsItsMessageAndHidesOnlyItLater) {
    const MessageCase& c = GetParam();
    startMenu();
    for (Field f : c.others)
        (menu->*f)->setActive(true);
    std::invoke(c.handler, *menu);
    EXPECT_TRUE(shown(menu->*c.message));
    for (Field f : c.others)
        EXPECT_FALSE(shown(menu->*f));

    // The other messages are opened again after the handler has closed them, so the delayed hide
    // can be seen to leave them alone.
    for (Field f : c.others)
        (menu->*f)->setActive(true);
    // The delay is pinned from both sides. For a delay of 3.0 the message must still be there at
    // 2.95 and be gone at 3.05.
    advance(c.hideAfter - 0.05);
    EXPECT_TRUE(shown(menu->*c.message));
    advance(0.1);
    EXPECT_FALSE(shown(menu->*c.message));
    for (Field f : c.others)
        EXPECT_TRUE(shown(menu->*f));  // the hide touches its own only
}

// The three MODE messages share a place and close one another, so each lists the other two. The
// challenging and video messages have none to close and differ only in their delay.
INSTANTIATE_TEST_SUITE_P(
    MenuManagerPanels, MenuManagerMessages,
    ::testing::Values(
        MessageCase{"MODE2", &M::showMODE2Msg, &M::MODE2MSG, {&M::MODE3MSG, &M::MODE4MSG}, 3.0},
        MessageCase{"MODE3", &M::showMODE3Msg, &M::MODE3MSG, {&M::MODE2MSG, &M::MODE4MSG}, 3.0},
        MessageCase{"MODE4", &M::showMODE4Msg, &M::MODE4MSG, {&M::MODE2MSG, &M::MODE3MSG}, 3.0},
        MessageCase{"challenging", &M::showchallengingMsg, &M::challengingclickmsg, {}, 4.0},
        MessageCase{"video", &M::video_not_avail, &M::video_not_available, {}, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Every press starts its own countdown of 3.0. The presses come at 0 and 2.0, so the hides fall at
// 3.0 and 5.0, and the first one closes the message even though it was asked for again in between.
TEST_F(MenuManagerPanels, SecondPressDoesNotPostponeTheFirstHide) {
    startMenu();
    menu->showMODE2Msg();
    advance(2.0);
    menu->showMODE2Msg();
    // The time is now 3.1, just past the first hide.
    advance(1.1);
    EXPECT_FALSE(shown(menu->MODE2MSG));
    menu->MODE2MSG->setActive(true);  // the second press's hide still comes at its own time
    // This reaches 4.8, still before the second hide, and the next step reaches 5.1, just after
    // it.
    advance(1.7);
    EXPECT_TRUE(shown(menu->MODE2MSG));
    advance(0.3);
    EXPECT_FALSE(shown(menu->MODE2MSG));
}

// Entering and leaving both happen in two steps: some things change with the press, and the rest
// only after the camera has had time to move. Each wait is checked at 1.15, when nothing more may
// have changed, and at 1.25, when it must have.
TEST_F(MenuManagerPanels, CustomisationTurnsTheOrbitCameraOnAfterTheCameraMove) {
    startMenu();
    menu->Car_Customization();
    EXPECT_FALSE(shown(menu->custom_btn));
    EXPECT_FALSE(shown(menu->Store));
    // The camera animation is switched off at the press, well before the orbit control comes on,
    // so the two are not both driving the camera.
    EXPECT_FALSE(animation->enabled());
    advance(1.15);
    EXPECT_FALSE(shown(menu->costomization_panel));
    EXPECT_FALSE(orbit->enabled());
    advance(0.1);
    EXPECT_TRUE(shown(menu->Center_point));
    EXPECT_TRUE(shown(menu->costomization_panel));
    EXPECT_TRUE(shown(menu->drag));
    EXPECT_TRUE(orbit->enabled());
    EXPECT_TRUE(zoom->enabled());

    // Stands for a view the player has zoomed. Leaving must put the field of view back to 60,
    // whatever it was.
    lens->fieldOfView = 30.0f;
    menu->back_Customization();
    EXPECT_FALSE(shown(menu->Center_point));
    EXPECT_FALSE(shown(menu->drag));
    EXPECT_FALSE(shown(menu->costomization_panel));
    EXPECT_FALSE(orbit->enabled());
    EXPECT_FALSE(zoom->enabled());
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
    // The panel and the orbit control went away at once, but the store waits for the camera to
    // return.
    advance(1.15);
    EXPECT_FALSE(shown(menu->Store));
    advance(0.1);
    EXPECT_TRUE(shown(menu->custom_btn));
    EXPECT_TRUE(shown(menu->Store));

    // The animation that was switched off on entering is running again after this call.
    menu->storeback_camera();
    EXPECT_TRUE(animation->enabled());
}

// An address must be on the list prepared before start. The file address and the unlisted web
// address are both refused, though the latter has the same host as the allowed ones.
TEST_F(MenuManagerPanels, LinksOpenOnlyAllowedWebAddresses) {
    addLinks({"https://example.org/privacy", "https://example.org/other-game"});
    // The configured link is on the list too, so BIKECP gets through the same check as the other
    // links.
    menu->otherGameLink = "https://example.org/other-game";
    startMenu();
    menu->all_links("https://example.org/privacy");
    menu->all_links("file:///etc/passwd");
    menu->all_links("https://example.org/not-listed");
    menu->BIKECP();
    // The complete list of launched commands is compared, in order, so a refused address that was
    // opened after all would show up as an extra entry.
    const std::vector<std::vector<std::string>> expected{
        {"xdg-open", "https://example.org/privacy"},
        {"xdg-open", "https://example.org/other-game"}};
    EXPECT_EQ(launched, expected);
}

// The listed address opens afterwards, which shows that link opening works in this set-up and that
// nothing was launched earlier only because otherGameLink had not been set.
TEST_F(MenuManagerPanels, BikecpWithoutAConfiguredLinkOpensNothing) {
    addLinks({"https://example.org/privacy"});
    startMenu();
    menu->BIKECP();
    EXPECT_TRUE(launched.empty());
    menu->all_links("https://example.org/privacy");
    EXPECT_EQ(launched.size(), 1u);
}

// Works on a menu that has not been started; the flag is static, so it is read through the class.
TEST_F(MenuManagerPanels, WatchVideoOnlyRaisesTheFlag) {
    menu->watch_video();
    EXPECT_TRUE(MenuManager::give_cash);
}

}  // namespace
}  // namespace menu_manager_test
