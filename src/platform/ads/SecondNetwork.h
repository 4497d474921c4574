// What the ad service asks of the second ad network: initialise, load and show placements, with
// listeners told on the main thread. The house-ad network or a real SDK sits behind it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Runtime.h"

namespace engine {

enum class SecondNetworkCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };
enum class SecondNetworkInitError { InvalidArgument, Internal };
enum class SecondNetworkLoadError { NotInitialized, InvalidArgument, NoFill, Internal };
enum class SecondNetworkShowError { NotInitialized, InvalidArgument, NotReady, AlreadyShowing };

// The enumerator's own name, e.g. "NoFill"; the ad service logs it as the error name.
std::string_view toString(SecondNetworkCompletionState state);
std::string_view toString(SecondNetworkInitError error);
std::string_view toString(SecondNetworkLoadError error);
std::string_view toString(SecondNetworkShowError error);

class SecondNetworkInitListener {
public:
    virtual ~SecondNetworkInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(SecondNetworkInitError error,
                                        const std::string& message) = 0;
};

class SecondNetworkLoadListener {
public:
    virtual ~SecondNetworkLoadListener() = default;
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onFailedToLoad(const std::string& placement, SecondNetworkLoadError error,
                                const std::string& message) = 0;
};

class SecondNetworkShowListener {
public:
    virtual ~SecondNetworkShowListener() = default;
    virtual void onShowFailure(const std::string& placement, SecondNetworkShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowComplete(const std::string& placement,
                                SecondNetworkCompletionState state) = 0;
};

// Every call returns at once; listeners hear back on the main thread, never during the call.
// Listeners are not owned: one that goes away first calls forget(listener).
class SecondNetwork : public RuntimeService {
public:
    virtual void initialize(std::string_view gameId, bool testMode,
                            SecondNetworkInitListener& listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(std::string_view placement, SecondNetworkLoadListener& listener) = 0;
    virtual void show(std::string_view placement, SecondNetworkShowListener& listener) = 0;
    // Drops everything still to be told to `listener`.
    virtual void forget(const void* listener) = 0;
};

}  // namespace engine
