// The win and failure sequences, the level reward, the rewarded offers and the respawns.
#include <algorithm>

#include "ads/AnalyticsEvents.h"
#include "ads/MainAdsManager.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/ghost/GhostRun.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Cash.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {

namespace {

// The last level index both skip offers accept.
constexpr int kLastSkippableLevel = 98;

// True only when both stored indexes are past 98: with career at 99 and challenge at 50 it is
// false, and the per-mode check in skipOffered decides instead.
bool nothingLeftToSkip(const engine::PreferenceStore& prefs) {
    return prefs.getInt(keys::CurrentLvl) > kLastSkippableLevel &&
           prefs.getInt(keys::CurrentLvlTimer) > kLastSkippableLevel;
}

}  // namespace

// The clock stops before reportRunEnd reads the elapsed time. The time scale is not restored here:
// after failbooldelay it stays near zero until something such as the restart or home button sets
// it to 1.
void GameManager::handleFailure() {
    failbool = false;
    if (driveHud) driveHud->stopClock();
    GhostRun::of(object()).finish(false, 0.0f);
    withAds(&MainAdsManager::ShowAdMOBINTERRIAL);
    setText(totalscorefailtext, std::to_string(prefs().getInt(keys::TotalCash)));

    const int gameMode = MenuManager::singleModeIntValue;
    // currentLevel is a zero-based index, or -1 in modes without levels, so those modes get 0
    // here.
    const int levelNumber = currentLevel() + 1;
    if (gameMode == mode::Challenge) setText(currentlvlnofail, std::to_string(levelNumber));
    if (const auto event = levelFailEvent(gameMode, levelNumber)) logAnalytics(*event);
    reportRunEnd(false);

    hideallpanels();
    showPanel(5, true);
    // The banner has said its word; left up, it would cover the panel's title.
    engine::show(losebarpanel, false);
    engine::show(levelSkipButton, skipOffered());
    destroyGamePlayObjects();
    log().debug("when timer ooout in update failbool check");
}

// Order matters: the clock stops before its time is read, and progress and cash are stored before
// the level's objects are destroyed. The win panel follows five seconds later through
// winbooldelay, which leaves the cut scene on screen until then.
void GameManager::handleWin() {
    setTimeScale(1.0f);
    winbool = false;
    if (driveHud) driveHud->stopClock();
    // Before the level and the car go.
    GhostRun::of(object()).finish(true, driveHud ? driveHud->elapsed() : 0.0f);
    withAds(&MainAdsManager::ShowAdMOBINTERRIAL);

    hideallpanels();
    const int cutScene = random().range(0, static_cast<int>(endcutcnes.size()));
    engine::show(engine::element(endcutcnes, cutScene), true);
    invoke<"winbooldelay">(5.0);

    // The reward is kept with the progress: a game stopped before the win panel keeps both.
    prefs().transaction([this] {
        recordWin();
        reportRunEnd(true);
    });
    destroyGamePlayObjects();
}

// The reward does not depend on `raised`, so a win that raises no count still pays. handleWin
// calls this inside a transaction, so the unlock flag that announceUnlock may set is stored
// together with the progress and the cash.
void GameManager::recordWin() {
    const int gameMode = MenuManager::singleModeIntValue;
    const std::string_view progressKey = levelCompleteKey(gameMode);
    const int played = currentLevel();
    // An empty key stands for a mode that keeps no completed count; raiseProgress is then skipped
    // and `raised` stays false.
    const bool raised = !progressKey.empty() && raiseProgress(prefs(), progressKey, played);
    if (raised) {
        if (const auto event = levelWinEvent(gameMode, played + 1)) logAnalytics(*event);
    }
    payLevelReward();

    switch (gameMode) {
        case mode::Career:
        case mode::BusStunt: {
            // Both modes announce on the career count.
            const int completed = prefs().getInt(keys::LevelComplete);
            // Without `raised`, a later win that leaves the count at 100 would announce the mode
            // again.
            if (raised && completed == 100) announceUnlock(kChallengingModeUnlocked, false);
            if (raised && completed == 200) announceUnlock(kMultiplayerModeUnlocked, true);
            log().debug("When classic lvl completed : " + std::to_string(completed));
            break;
        }
        case mode::Challenge: {
            const int completed = prefs().getInt(keys::LevelCompleteTimer);
            if (raised && completed == 5) announceUnlock(kMultiplayerModeUnlocked, true);
            log().debug("When timer lvl completed : " + std::to_string(completed));
            break;
        }
        case mode::Parking:
            log().debug("When timer lvl completed : " +
                        std::to_string(prefs().getInt(keys::LevelCompleteTimer)));
            break;
        default:
            break;
    }
}

// Reports nothing unless both a listener and the HUD are there, since the time comes from the
// HUD's clock.
void GameManager::reportRunEnd(bool won) {
    if (runEnded && driveHud)
        runEnded(MenuManager::singleModeIntValue, currentLevel() + 1, driveHud->elapsed(), won);
}

void GameManager::announceUnlock(const char* message, bool unlockMultiplayer) {
    setText(showtxtunlockmode, message);
    showTextObject(showtxtunlockmode, true);
    if (unlockMultiplayer) prefs().setInt(keys::unlockultiplayergemode, 1);
}

void GameManager::winbooldelay() {
    showPanel(4, true);
    engine::show(winbarpanel, false);
    setscores();
}

// A counterCheck of two or more draws between 400 and 500, and one draws between 300 and 400.
// Below one neither branch runs and lvlscore is added as it stands, 0 on a new manager. The amount
// stays in lvlscore for setscores to show after the cut scene.
void GameManager::payLevelReward() {
    if (PlayerCar::counterCheck >= 2) {
        lvlscore = random().range(400, 500);
    } else if (PlayerCar::counterCheck == 1) {
        lvlscore = random().range(300, 400);
    }
    addCash(prefs(), keys::TotalCash, lvlscore);
}

void GameManager::setscores() {
    // The reward was paid when the win was handled; the panel only shows it.
    setText(totalscorewintext, std::to_string(prefs().getInt(keys::TotalCash)));
    setText(levelscorewintext, std::to_string(lvlscore));

    const int gameMode = MenuManager::singleModeIntValue;
    if (gameMode == mode::Career || gameMode == mode::Challenge || gameMode == mode::Parking ||
        gameMode == mode::BusStunt) {
        setText(currentlvlnowin, std::to_string(currentLevel() + 1));
    }
}

// This and level_skip each set their own flag and clear the other's, so at most one offer is
// marked as chosen. The flags are static and outlive this manager.
void GameManager::cashDouble() {
    cash_double = true;
    skiplevel = false;
}

void GameManager::level_skip() {
    if (nothingLeftToSkip(prefs())) {
        video_not();
        return;
    }
    if (!skipOffered()) {
        sayNothingLeftToSkip();
        return;
    }
    skiplevel = true;
    cash_double = false;
}

void GameManager::doublerewardFun() {
    lvlscore *= 2;
    setText(levelscorewintext, std::to_string(lvlscore));
    const int total = addCash(prefs(), keys::TotalCash, lvlscore);
    setText(totalscorewintext, std::to_string(total));
    showTextObject(afterrewardtxt, true);
    invoke<"hiderewardedtxt">(3.0);
}

void GameManager::skipLevelFun() {
    if (nothingLeftToSkip(prefs())) {
        showTextObject(afterrewardtxt, true);
        return;
    }
    // The last level of its row has no level after it to skip to.
    if (!skipOffered()) {
        sayNothingLeftToSkip();
        return;
    }
    const auto skip = [this](std::string_view completeKey, std::string_view levelKey) {
        prefs().transaction([&] {
            const int level = prefs().getInt(levelKey);
            // The larger value wins, so skipping a replayed level does not lower the count: at
            // index 4 with 10 completed the count stays 10, and with 4 completed it becomes 5.
            prefs().setInt(completeKey, std::max(prefs().getInt(completeKey), level + 1));
            prefs().setInt(levelKey, level + 1);
        });
    };
    const int gameMode = MenuManager::singleModeIntValue;
    if (gameMode == mode::Career) skip(keys::LevelComplete, keys::CurrentLvl);
    if (gameMode == mode::Challenge) skip(keys::LevelCompleteTimer, keys::CurrentLvlTimer);
    runtime().loadScene("GamePlay");
    setTimeScale(1.0f);
    setVolume(1.0f);
}

// Clears skiplevel so that a skip marked earlier is not left standing.
void GameManager::sayNothingLeftToSkip() {
    skiplevel = false;
    setText(afterrewardtxt, kNothingLeftToSkip);
    showTextObject(afterrewardtxt, true);
    invoke<"hiderewardedtxt">(3.0);
}

bool GameManager::skipOffered() const {
    const int gameMode = MenuManager::singleModeIntValue;
    if (gameMode != mode::Career && gameMode != mode::Challenge) return false;
    return hasNextLevel();
}

// The index is zero-based, so if a mode has 20 levels, index 18 has a next one and 19 has not. An
// index of -1, from a mode without levels, gives false before the count is looked up.
bool GameManager::hasNextLevel() const {
    const int level = currentLevel();
    return level >= 0 && level + 1 < shippedLevelCount(MenuManager::singleModeIntValue);
}

void GameManager::setFailReason(std::string_view reason) {
    setText(failReasonText, std::string(reason));
    setText(losebarText, std::string(reason));
}

void GameManager::video_not() {
    engine::show(video_not_available, true);
    invoke<"hidenotavailable">(1.5);
}

void GameManager::hidenotavailable() {
    engine::show(video_not_available, false);
}

void GameManager::hiderewardedtxt() {
    showTextObject(afterrewardtxt, false);
}

// Like its three siblings below, pairs a mode's spawn list with the key of that mode's stored
// level index; respawn does the rest.
void GameManager::Resetpos() {
    respawn(checkpointsaves, keys::CurrentLvl);
}

void GameManager::Resetposchallenge() {
    respawn(challengepos, keys::CurrentLvlTimer);
}

void GameManager::Resetposbusstunt() {
    respawn(buspo, keys::CurrentLvlBusStunt);
}

void GameManager::Resetposrace() {
    respawn(racepos, keys::CurrentLvlMultiPlayer);
}

// Without a start object it returns at once. Without a spawn point or a car it moves nothing, but
// still restores the time scale, the volume and the control buttons.
void GameManager::respawn(const std::vector<Object>& spawns, std::string_view levelKey) {
    if (!checkpointsave) return;
    setTimeScale(1.0f);
    setVolume(1.0f);

    const Object spawn = engine::element(spawns, prefs().getInt(levelKey));
    auto* body = playerCarfff ? playerCarfff->get<engine::RigidBody>() : nullptr;
    if (spawn && playerCarfff) {
        // Kinematic while it is being placed, so that forces and gravity do not act on the body
        // during the move.
        if (body) body->setKinematic(true);
        engine::Transform& car = playerCarfff->transform();
        car.setPosition(spawn->transform().position());
        // Facing along the route at the checkpoint: the start object's heading would point the
        // car across a track that has turned since the start, and off the edge again.
        car.setRotation(spawn->transform().rotation());
        if (body) {
            body->setKinematic(false);
            // The fall's speed would carry over and drop the car off the checkpoint again.
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
        // Gliding back up from where the car fell would pass through the track and the car.
        if (mainCamera) {
            if (auto* follow = mainCamera->get<engine::FollowCamera>()) follow->snapToTarget();
        }
    }

    engine::show(controlbuttonspanel, true);
}

void GameManager::showlosebar() {
    engine::show(losebarpanel, true);
}

// Slows play to a near stop and raises the flag; the panel and the clean-up are left to
// handleFailure, which clears it.
void GameManager::failbooldelay() {
    setTimeScale(0.0001f);
    failbool = true;
}

// Hides the popup in spite of its name, and stores the unlock at the same moment.
void GameManager::showClassicModePopUp() {
    showTextObject(showclassicUnlockPopUp, false);
    prefs().setInt(keys::unlockclassicmode, 1);
}

void GameManager::hideallpanels() {
    for (const Object& panel : gamePlayPanels)
        engine::show(panel, false);
}

// LevelIntroCue calls this right after hideallpanels, so the extra panel is the only one of
// gamePlayPanels left showing.
void GameManager::skipbuttondelayf() {
    showPanel(2, true);
}

}  // namespace game
