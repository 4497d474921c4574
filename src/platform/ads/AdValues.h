// The plain values that pass between the game and a mobile ads SDK: requests, errors, response
// information, paid values, rewards and the initialisation status.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The game asks for untargeted ads; the keywords are there for a real SDK that takes them.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Which source served an ad; logged by the ad service after a load.
struct ResponseInfo {
    std::string responseId;
    std::string adSource;
    std::string creative;

    std::string toString() const {
        return adSource + " served \"" + creative + "\" (" + responseId + ")";
    }
};

// What an impression earned, in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    double amount = 0.0;
    std::string type;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
};

// Per mediation adapter, by adapter name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace engine
