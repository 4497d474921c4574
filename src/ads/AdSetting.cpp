/*
 * Turns the ads JSON file into an AdSettingFile without letting a failure reach the caller. The
 * text is read first, then parsed, then copied key by key over the struct's defaults. A file that
 * can't be read and one that can't be parsed both end in a logged warning and a result with blank
 * identifiers.
 */
#include "ads/AdSetting.h"

#include <nlohmann/json.hpp>

#include "platform/assets/TextFile.h"
#include "platform/core/Log.h"

namespace game {

AdSettingFile AdSetting::load(const std::filesystem::path& path, engine::Log& log) {
    AdSettingFile file;
    const engine::TextFile read = engine::readTextFile(path);
    if (!read.text) {
        log.warning("Ad settings at " + path.string() + " " + read.error + "; ads will not load.");
        // Two identifiers have non-empty defaults in the struct, so all ten are blanked by
        // position. A field added to AdSetting needs an entry here and in the catch branch, or its
        // own default stays.
        file.ids = {"", "", "", "", "", "", "", "", "", ""};
        return file;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(*read.text);
        AdSetting& ids = file.ids;
        auto text = [&](const char* key, std::string& into) {
            // An absent key keeps the default; a value of the wrong type throws and lands in the
            // catch below.
            if (json.contains(key)) into = json.at(key).get<std::string>();
        };
        text("AdmobAppID", ids.AdmobAppID);
        text("gpAdmobBannerID", ids.gpAdmobBannerID);
        text("gpAdmobBannerIDlarge", ids.gpAdmobBannerIDlarge);
        text("gpAdmobInterstitialID1", ids.gpAdmobInterstitialID1);
        text("gpAdmobRewardedVideoID", ids.gpAdmobRewardedVideoID);
        text("gpAdmobrewardedinitID", ids.gpAdmobrewardedinitID);
        text("gpAdmobAppOpenID", ids.gpAdmobAppOpenID);
        text("gpSecondNetworkGameID", ids.gpSecondNetworkGameID);
        text("gpSecondNetworkInterstitialID", ids.gpSecondNetworkInterstitialID);
        text("gpSecondNetworkRewardID", ids.gpSecondNetworkRewardID);
        text("SceneName", file.SceneName);
        if (json.contains("isSecondNetworkTestMode"))
            file.isSecondNetworkTestMode = json.at("isSecondNetworkTestMode").get<bool>();
    } catch (const nlohmann::json::exception& e) {
        log.warning("Ad settings at " + path.string() + " are unreadable (" + e.what() +
                    "); ads will not load.");
        // A new object, because the exception may have come after some keys were already copied
        // into `file`.
        AdSettingFile empty;
        empty.ids = {"", "", "", "", "", "", "", "", "", ""};
        return empty;
    }
    return file;
}

}  // namespace game
