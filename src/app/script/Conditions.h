// Asks a play script's conditions of a running game: scenes, objects, texts, the store, the
// log, analytics events and the time scale.
#pragma once

#include <string>

#include "app/script/ScriptParser.h"

namespace engine {
class CaptureSink;
class Runtime;
}  // namespace engine

namespace app::script {

struct Verdict {
    bool held = false;
    // What was found, for the report: `text is "2"`, `no object named "x"`.
    std::string found;
    // The question could not be asked (no such object, no analytics): `not` keeps it failed.
    bool unanswerable = false;
};

Verdict evaluate(const Condition& condition, engine::Runtime& runtime,
                 const engine::CaptureSink& log);

}  // namespace app::script
