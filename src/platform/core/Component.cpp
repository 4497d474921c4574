/*
 * Gives a component access to its surroundings and forwards its timed work. The accessors go from
 * the object to its scene and on to the runtime, so they need object_ to be set and cannot be used
 * in a constructor. Delayed calls and sequences are kept by the runtime's scheduler and sequence
 * runner, with the component passed along as their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

Scene& Component::scene() const {
    return object_->scene();
}
Runtime& Component::runtime() const {
    return object_->scene().runtime();
}
const Clock& Component::time() const {
    return runtime().clock();
}
Log& Component::log() const {
    return runtime().log();
}
PreferenceStore& Component::prefs() const {
    return runtime().prefs();
}
AssetRegistry& Component::assets() const {
    return runtime().assets();
}
Random& Component::random() const {
    return runtime().random();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake, after removal or on an inactive object only the flag changes, and the scene is
    // not told.
    if (removed_ || !awoken_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        scene().enable(*this);
    } else {
        scene().disable(*this);
    }
}

// Unlike enabled(), this also depends on the object being active in the hierarchy.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_->activeInHierarchy();
}

void Component::scheduleCall(std::string_view name, std::function<void()> call, double delay,
                             double interval, TimeBase base) {
    // A removed component takes no new calls; the request is dropped silently.
    if (removed_) return;
    runtime().scheduler().schedule(*this, name, std::move(call), delay, interval, base);
}

void Component::cancelInvoke(std::string_view name) {
    runtime().scheduler().cancel(*this, name);
}
void Component::cancelInvoke() {
    runtime().scheduler().cancelAll(*this);
}
bool Component::isInvoking(std::string_view name) const {
    return runtime().scheduler().isPending(*this, name);
}

void Component::startSequence(std::string name, Sequence sequence) {
    // The sequence was already created by the caller; here it is discarded without being started.
    if (removed_) return;
    runtime().sequences().start(*this, std::move(name), std::move(sequence));
}
void Component::stopSequence(std::string_view name) {
    runtime().sequences().stop(*this, name);
}
void Component::stopAllSequences() {
    runtime().sequences().stopAll(*this);
}
bool Component::isSequenceRunning(std::string_view name) const {
    return runtime().sequences().isRunning(*this, name);
}

}  // namespace engine
