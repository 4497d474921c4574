/*
 * Answers a script's conditions about the running game. The condition's type selects the matching
 * question, which reads the runtime or the captured log and returns whether it held, what was
 * found, and whether it could be asked at all. Negation is applied afterwards in one place, so the
 * questions themselves don't know about it. Nothing is kept between evaluations.
 */
#include "app/script/Conditions.h"

#include <sstream>

#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace app::script {
namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

template <class T>
std::string str(T value) {
    // Stream formatting keeps floats short in messages: 0.1f reads "0.1", where std::to_string
    // would give "0.100000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// `found` describes the actual state whether or not the condition held, so a failure can say what
// was there instead.
Verdict answer(bool held, std::string found) {
    return {held, std::move(found), false};
}

// Kept apart from a plain "no": `held` is false, but the third field stops a negation from turning
// it into a yes.
Verdict cannotAsk(std::string why) {
    return {false, std::move(why), true};
}

// Floats are stored as floats: compare in float, so `0.1` matches a stored 0.1f.
bool inFloatRange(const Range& r, float value) {
    return static_cast<float>(r.min) <= value && value <= static_cast<float>(r.max);
}

// Has one overload per kind of condition. std::visit needs a match for each alternative, so a new
// kind does not compile until it is answered here. It only borrows the runtime and the log, for
// the length of one evaluation.
class Asker {
public:
    Asker(engine::Runtime& runtime, const engine::CaptureSink& log)
        : runtime_(runtime), log_(log) {}

    Verdict operator()(const SceneIs& c) const {
        const std::string& active = runtime_.activeSceneName();
        return answer(active == c.name, "scene is " + inQuotes(active));
    }

    // The object's own flag: a panel switched on inside a closed parent still counts as shown.
    Verdict operator()(const Shown& c) const { return shownFlag(c.name, true); }
    Verdict operator()(const Hidden& c) const { return shownFlag(c.name, false); }

    Verdict operator()(const TextIs& c) const {
        const engine::SceneObject* o = runtime_.find(c.object, true);
        // A missing object is no answer instead of a mismatch; otherwise a negated condition with
        // a misspelt name would pass.
        if (!o) return cannotAsk("no object named " + inQuotes(c.object));
        const auto* text = o->get<engine::Text>();
        if (!text) return cannotAsk(inQuotes(c.object) + " has no text");
        return answer(text->text == c.text, "text is " + inQuotes(text->text));
    }

    Verdict operator()(const PrefIs& c) const {
        const engine::PreferenceStore& prefs = runtime_.prefs();
        switch (c.kind) {
            case PrefKind::Int: {
                const int v = prefs.getInt(c.key);
                return answer(c.number.contains(v), "pref int " + c.key + " is " + str(v));
            }
            case PrefKind::Float: {
                const float v = prefs.getFloat(c.key);
                return answer(inFloatRange(c.number, v), "pref float " + c.key + " is " + str(v));
            }
            case PrefKind::Text: {
                const std::string v = prefs.getString(c.key);
                return answer(v == c.text, "pref text " + c.key + " is " + inQuotes(v));
            }
        }
        // Reached only when the kind is none of the three above.
        return cannotAsk("unknown pref kind");
    }

    Verdict operator()(const LogHas& c) const {
        const bool held = log_.contains(c.text);
        return answer(held, held ? "the log has it" : "no log line has " + inQuotes(c.text));
    }

    Verdict operator()(const EventLogged& c) const {
        const auto* analytics = runtime_.service<engine::LocalAnalytics>();
        if (!analytics) return cannotAsk("no analytics in this run");
        const int n = analytics->count(c.name);
        // One or more is enough here; EventCount is the one that checks how many.
        return answer(n > 0, c.name + " logged " + str(n) + " times");
    }

    Verdict operator()(const EventCount& c) const {
        const auto* analytics = runtime_.service<engine::LocalAnalytics>();
        if (!analytics) return cannotAsk("no analytics in this run");
        const int n = analytics->count(c.name);
        // Zero is a usable count: a range that contains 0 holds for an event that was not logged.
        return answer(c.count.contains(n), c.name + " logged " + str(n) + " times");
    }

    Verdict operator()(const TimeScaleIs& c) const {
        const float scale = runtime_.clock().timeScale();
        return answer(inFloatRange(c.value, scale), "timescale is " + str(scale));
    }

private:
    Verdict shownFlag(const std::string& name, bool wanted) const {
        const engine::SceneObject* o = runtime_.find(name, true);
        if (!o) return cannotAsk("no object named " + inQuotes(name));
        const bool shown = o->activeSelf();
        // The message names the real state, not the wanted one: asking for hidden while the panel
        // is on gives a failed verdict with "is shown".
        return answer(shown == wanted, inQuotes(name) + (shown ? " is shown" : " is hidden"));
    }

    engine::Runtime& runtime_;
    const engine::CaptureSink& log_;
};

}  // namespace

Verdict evaluate(const Condition& condition, engine::Runtime& runtime,
                 const engine::CaptureSink& log) {
    Verdict v = std::visit(Asker(runtime, log), condition.test);
    // Flips only the outcome and leaves the message. For a negated "scene is Menu" while Menu is
    // active, `held` goes from true to false and the message still names Menu. An unanswerable
    // verdict stays unheld either way.
    if (condition.negated && !v.unanswerable) v.held = !v.held;
    return v;
}

}  // namespace app::script
