/*
 * Turns the ad network's state and error enums into their enumerator names. Each overload is a
 * switch without a default, followed by a return for values that match no case. The views point at
 * string literals, so they stay valid for the whole run.
 */
#include "platform/ads/SecondNetwork.h"

namespace engine {

std::string_view toString(SecondNetworkCompletionState state) {
    switch (state) {
        case SecondNetworkCompletionState::Skipped:
            return "Skipped";
        case SecondNetworkCompletionState::Completed:
            return "Completed";
        case SecondNetworkCompletionState::Unknown:
            return "Unknown";
    }
    // Reached only by a value with no enumerator, such as 7 cast to the enum.
    return "Unknown";
}

std::string_view toString(SecondNetworkInitError error) {
    switch (error) {
        case SecondNetworkInitError::InvalidArgument:
            return "InvalidArgument";
        case SecondNetworkInitError::Internal:
            return "Internal";
    }
    return "Internal";
}

std::string_view toString(SecondNetworkLoadError error) {
    switch (error) {
        case SecondNetworkLoadError::NotInitialized:
            return "NotInitialized";
        case SecondNetworkLoadError::InvalidArgument:
            return "InvalidArgument";
        case SecondNetworkLoadError::NoFill:
            return "NoFill";
        case SecondNetworkLoadError::Internal:
            return "Internal";
    }
    return "Internal";
}

std::string_view toString(SecondNetworkShowError error) {
    switch (error) {
        case SecondNetworkShowError::NotInitialized:
            return "NotInitialized";
        case SecondNetworkShowError::InvalidArgument:
            return "InvalidArgument";
        case SecondNetworkShowError::NotReady:
            return "NotReady";
        case SecondNetworkShowError::AlreadyShowing:
            return "AlreadyShowing";
    }
    // This enum has neither an Unknown nor an Internal member, so an unlisted value reads as
    // NotReady.
    return "NotReady";
}

}  // namespace engine
