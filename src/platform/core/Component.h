// Behaviour attached to a scene object, with the lifecycle hooks the runtime calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Contact.h"
#include "platform/core/FixedString.h"
#include "platform/core/Operations.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

namespace engine {

class AssetRegistry;
class Clock;
class Log;
class PreferenceStore;
class Random;
class Runtime;
class Scene;
class SceneObject;

class Component : public Lifetime {
public:
    Component() = default;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Runtime& runtime() const;
    const Clock& time() const;
    Log& log() const;
    PreferenceStore& prefs() const;
    AssetRegistry& assets() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Lifecycle, in the order the runtime calls it. awake: once, when the object is first active
    // after the component was added (after a scene builder or template has set its fields).
    virtual void awake() {}
    virtual void onEnable() {}  // the component becomes enabled on an active object
    virtual void start() {}     // once, before its first frame
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}  // only for components that were awake
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }

    // Delayed calls and sequences by name, for code that holds only a Component.
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    void startSequence(std::string name, Sequence sequence);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

protected:
    void scheduleCall(std::string_view name, std::function<void()> call, double delay,
                      double interval, TimeBase base);

private:
    friend class SceneObject;
    friend class Scene;
    friend class Scheduler;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // onEnable was called and onDisable has not been yet
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;
    int pendingCalls_ = 0;
};

// Behaviour<T>: a component that knows its own type, so delayed calls and sequences can name
// T's operations (listed in `static constexpr auto operations`) and have the names checked by
// the compiler.
template <class T>
class Behaviour : public Component {
protected:
    template <FixedString Name>
    void invoke(double delay) {
        scheduleCall(Name.view(), bind<Name>(), delay, -1.0, TimeBase::Game);
    }
    template <FixedString Name>
    void invokeRealtime(double delay) {
        scheduleCall(Name.view(), bind<Name>(), delay, -1.0, TimeBase::Real);
    }
    template <FixedString Name>
    void invokeRepeating(double firstDelay, double interval) {
        scheduleCall(Name.view(), bind<Name>(), firstDelay, interval, TimeBase::Game);
    }
    template <FixedString Name>
    void invokeRepeatingRealtime(double firstDelay, double interval) {
        scheduleCall(Name.view(), bind<Name>(), firstDelay, interval, TimeBase::Real);
    }
    template <FixedString Name>
    void cancelInvoke() {
        (void)operationOf<T, Name>();
        Component::cancelInvoke(Name.view());
    }
    template <FixedString Name>
    bool isInvoking() const {
        (void)operationOf<T, Name>();
        return Component::isInvoking(Name.view());
    }
    template <FixedString Name>
    void startSequence() {
        constexpr auto fn = operationOf<T, Name>();
        static_assert(std::is_same_v<decltype((std::declval<T&>().*fn)()), Sequence>,
                      "a sequence operation returns Sequence");
        Component::startSequence(std::string(Name.view()), (self().*fn)());
    }
    template <FixedString Name>
    void stopSequence() {
        (void)operationOf<T, Name>();
        Component::stopSequence(Name.view());
    }
    template <FixedString Name>
    bool isSequenceRunning() const {
        (void)operationOf<T, Name>();
        return Component::isSequenceRunning(Name.view());
    }

    using Component::cancelInvoke;
    using Component::isInvoking;
    using Component::isSequenceRunning;
    using Component::startSequence;
    using Component::stopSequence;

private:
    T& self() { return static_cast<T&>(*this); }

    template <FixedString Name>
    std::function<void()> bind() {
        constexpr auto fn = operationOf<T, Name>();
        static_assert(std::is_same_v<decltype((std::declval<T&>().*fn)()), void>,
                      "a delayed call runs an operation that takes nothing and returns nothing");
        return [target = &self()] { (target->*fn)(); };
    }
};

}  // namespace engine
