// Every preference key the game stores, and the key families built by appending a number.
// Constants carry the stored text letter for letter; "sound" and "Sound" are different keys.
#pragma once

#include <string>
#include <string_view>

namespace game::keys {

// A family key: the prefix followed by the decimal number, no padding, no separator.
std::string family(std::string_view prefix, int number);
std::string family(std::string_view prefix, int number, std::string_view middle, int second);

// Progress of the main flow: the zero-based level to play next, per mode.
inline constexpr std::string_view CurrentLvl = "CurrentLvl";
inline constexpr std::string_view CurrentLvlTimer = "CurrentLvlTimer";
inline constexpr std::string_view CurrentLvlBusStunt = "CurrentLvlBusStunt";
inline constexpr std::string_view CurrentLvlParking = "CurrentLvlParking";
inline constexpr std::string_view CurrentLvlMultiPlayer = "CurrentLvlMultiPlayer";
// Levels completed, per mode; they only grow.
inline constexpr std::string_view LevelComplete = "LevelComplete";
inline constexpr std::string_view LevelCompleteTimer = "LevelCompleteTimer";
inline constexpr std::string_view LevelCompleteBusStunt = "LevelCompleteBusStunt";
inline constexpr std::string_view LevelCompleteParking = "LevelCompleteParking";
inline constexpr std::string_view LevelCompleteMultiPlayer = "LevelCompleteMultiPlayer";

// Cash, cars and paint of the main flow.
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view PlayerVehicle = "PlayerVehicle";
std::string PurchasedCar(int carIndex);                    // zero-based 0..9
std::string PurchasedcarColor(int carNumber, int colour);  // "Purchasedcar" n "Color" j, n = 1..10
std::string selectedColorCar(int carNumber);
std::string totalcolors(int carNumber);
std::string SelectedColor(int carIndex);
std::string WhatIsUse(int carNumber);
std::string selectedSpoilerCar(int carNumber);
std::string selectedWheelCar(int carNumber);
std::string selectedExhastCar(int carNumber);
std::string selectedNPlateCar(int carNumber);
std::string selectedCamoCar(int carNumber);
std::string selectedWindowCar(int carNumber);
std::string selectedColorFulVenyleCar(int carNumber);

// Settings and profile of the main flow.
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view carcontrols = "carcontrols";
inline constexpr std::string_view env = "env";
inline constexpr std::string_view policyAccepted = "policyAccepted";
inline constexpr std::string_view unlockclassicmode = "unlockclassicmode";
inline constexpr std::string_view unlockchallengemode = "unlockchallengemode";
inline constexpr std::string_view unlockultiplayergemode = "unlockultiplayergemode";
inline constexpr std::string_view Name = "Name";
inline constexpr std::string_view Avatar = "Avatar";
inline constexpr std::string_view ProfileSetUp = "ProfileSetUp";
inline constexpr std::string_view openad = "openad";

// Both front-ends: the graphics quality, 0 low, 1 medium, 2 high; absent until chosen.
inline constexpr std::string_view GraphicsQuality = "GraphicsQuality";

// Driving aids and the steering choice of both front-ends.
inline constexpr std::string_view SteerSensitivity = "SteerSensitivity";  // float, absent = 1
inline constexpr std::string_view AutoAccelerate = "AutoAccelerate";      // 0 off, 1 on
inline constexpr std::string_view LeftHanded = "LeftHanded";  // 1: pedals left, steering right
inline constexpr std::string_view SteeringChosen = "SteeringChosen";  // 1 once the first pick

// Both front-ends: a timed level's best winning time (float seconds, absent until won) and its
// last few runs (text, see medals/LevelRecords.h), by the level's stem ("Mode2Level5",
// "GarageMode1Level5"). Medals count nothing else: cash and progress keep their own keys.
std::string BestTime(std::string_view levelStem);
std::string LastRuns(std::string_view levelStem);

// The garage flow.
inline constexpr std::string_view TotalEarning = "TotalEarning";
std::string Vehicle(int vehicleIndex);  // owned flag of vehicle 0..14
inline constexpr std::string_view SelectedVehicleIndex = "SelectedVehicleIndex";
inline constexpr std::string_view VehicleChosen = "Vehicle";  // the index again; nothing reads it
inline constexpr std::string_view LevelsCompletedMode1 = "LevelsCompletedMode1";
inline constexpr std::string_view LevelsCompletedMode2 = "LevelsCompletedMode2";
inline constexpr std::string_view Unlockmode2 = "Unlockmode2";
inline constexpr std::string_view tamperary_level = "tamperary_level";
inline constexpr std::string_view SelectedBtns = "SelectedBtns";
inline constexpr std::string_view LevelsCompleted = "LevelsCompleted";
inline constexpr std::string_view selectedLevelNumber = "selectedLevelNumber";
inline constexpr std::string_view careerModeLevelsCompleted = "careerModeLevelsCompleted";
inline constexpr std::string_view gameDemoCheck = "gameDemoCheck";
inline constexpr std::string_view SavedDemoState = "SavedDemoState";
inline constexpr std::string_view racefirsttimepress = "racefirsttimepress";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view soundset = "soundset";
inline constexpr std::string_view musicset = "musicset";
inline constexpr std::string_view soundsetstart = "soundsetstart";
inline constexpr std::string_view musicsetstart = "musicsetstart";
inline constexpr std::string_view setaudioindex = "setaudioindex";
inline constexpr std::string_view sidecontrol = "sidecontrol";
inline constexpr std::string_view Flag = "Flag";

}  // namespace game::keys
