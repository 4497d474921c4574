/*
 * Loads an asset path in stages, each relying on the one before: the path becomes a file name, the
 * text is read, a first parse measures nesting only, a second builds the JSON document, and
 * Checker walks it and stops at the first problem. Only then is a DataTemplate made, holding a
 * closure that creates the objects when it is run. The building functions read names, types and
 * flags without checks of their own, so a rule dropped from Checker would surface as an exception
 * or worse during a build. Checker and the builders have to change together.
 */
#include "platform/assets/DataAssetLoader.h"

#include "platform/assets/TextFile.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

using nlohmann::json;

// Where in the file a problem is, as "objects[2].components[0]". Each step keeps only its own
// name and points at its parent, so a deep file costs memory in its depth, not its square; the
// text is put together only when a problem is reported.
class Place {
public:
    Place() = default;
    // A root parent is dropped, so a text never starts with a dot and a temporary Place() may be
    // passed as parent. Any other parent is kept by address and must outlive this Place.
    // "position" under "start" reads "start.position".
    Place(const Place& parent, std::string step)
        : parent_(parent.isRoot() ? nullptr : &parent), step_(std::move(step)) {}
    Place at(const std::string& name, std::size_t index) const {
        return Place(*this, engine::indexedName(name, index));
    }
    std::string text() const { return parent_ ? parent_->text() + "." + step_ : step_; }

private:
    bool isRoot() const { return step_.empty(); }

    const Place* parent_ = nullptr;
    std::string step_;
};

// Counts how deep lists and objects nest while the text is parsed, and stops the parse at the
// limit, before a hostile file has built anything.
class NestingLimit : public nlohmann::json_sax<json> {
public:
    explicit NestingLimit(int limit) : limit_(limit) {}
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool enter() {
        // With a limit of 64 the 64th open list or object passes and the 65th returns false, which
        // ends the parse. No callback resets the flag after that, so load() can tell too much
        // depth from bad syntax.
        tooDeep_ = ++depth_ > limit_;
        return !tooDeep_;
    }
    bool leave() {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

struct Problem {
    std::string where;
    std::string what;
};

// Reads into a scratch value with the same readField call that vec3Or makes later, so both agree
// on what a vector is. An absent key is no problem, since every vector checked here is optional.
std::optional<Problem> checkVec3(const json& parent, const char* key, const Place& place) {
    if (!parent.contains(key)) return std::nullopt;
    glm::vec3 scratch{};
    if (std::string p = detail::readField(parent.at(key), scratch); !p.empty()) {
        return Problem{Place(place, key).text(), p};
    }
    return std::nullopt;
}

// The by-value fallback doubles as the target of the read. The returned problem text is ignored
// because checkVec3 has already passed the same key. An object without "scale" ends up with (1, 1,
// 1) this way.
glm::vec3 vec3Or(const json& parent, const char* key, glm::vec3 fallback) {
    if (!parent.contains(key)) return fallback;
    (void)detail::readField(parent.at(key), fallback);
    return fallback;
}

// Checks a whole file before anything is built. Its recursion follows the file's nesting,
// which the parse has already bounded.
class Checker {
public:
    explicit Checker(const ComponentRegistry& registry) : registry_(registry) {}

    // Returns the first problem met, or nullopt for a good file. The object and rigid body
    // counters run on through the whole walk and are not reset, so one Checker serves one file.
    std::optional<Problem> file(const json& doc) {
        if (!doc.is_object()) return Problem{"(top)", "expected an object"};
        // The document is const, and operator[] on a const object must not be given a missing key.
        // That is why contains() comes first here and in the checks that follow.
        if (!doc.contains("name") || !doc["name"].is_string()) {
            return Problem{"name", "expected a text"};
        }
        for (const char* key : {"start", "camera"}) {
            if (!doc.contains(key)) continue;
            const Place pose(Place(), key);
            if (!doc[key].is_object()) return Problem{key, "expected an object"};
            if (auto p = checkVec3(doc[key], "position", pose)) return p;
            if (auto p = checkVec3(doc[key], "rotation", pose)) return p;
        }
        if (doc.contains("intro") && !doc["intro"].is_string()) {
            return Problem{"intro", "expected a text"};
        }
        if (doc.contains("route")) {
            if (!doc["route"].is_array()) return Problem{"route", "expected a list of [x, y, z]"};
            // Points are checked one by one so that the message can name the bad one: the fourth
            // is route[3].
            for (std::size_t i = 0; i < doc["route"].size(); ++i) {
                glm::vec3 scratch{};
                if (std::string p = detail::readField(doc["route"][i], scratch); !p.empty()) {
                    return Problem{Place().at("route", i).text(), p};
                }
            }
        }
        if (auto p = components(doc, Place())) return p;
        return children(doc, "objects", Place());
    }

private:
    // Checks one object and, through children(), everything below it. The count goes up before the
    // fields are looked at; the top level of the file does not count, so 10,000 objects pass and
    // the next one is refused.
    std::optional<Problem> object(const json& o, const Place& place) {
        if (!o.is_object()) return Problem{place.text(), "expected an object"};
        if (++objects_ > DataAssetLoader::kMaxObjects) {
            return Problem{place.text(), "more than " +
                                             std::to_string(DataAssetLoader::kMaxObjects) +
                                             " objects in one file"};
        }
        if (!o.contains("name") || !o["name"].is_string()) {
            return Problem{Place(place, "name").text(), "expected a text"};
        }
        for (const char* key : {"tag"}) {
            if (o.contains(key) && !o[key].is_string()) {
                return Problem{Place(place, key).text(), "expected a text"};
            }
        }
        if (o.contains("active") && !o["active"].is_boolean()) {
            return Problem{Place(place, "active").text(), "expected true or false"};
        }
        for (const char* key : {"position", "rotation", "scale"}) {
            if (auto p = checkVec3(o, key, place)) return p;
        }
        if (auto p = components(o, place)) return p;
        return children(o, "children", place);
    }

    std::optional<Problem> children(const json& o, const char* key, const Place& place) {
        if (!o.contains(key)) return std::nullopt;
        if (!o[key].is_array()) return Problem{Place(place, key).text(), "expected a list"};
        for (std::size_t i = 0; i < o[key].size(); ++i) {
            // The Place made by at() lives until object() returns, which is what lets the deeper
            // places point back at it.
            if (auto p = object(o[key][i], place.at(key, i))) return p;
        }
        return std::nullopt;
    }

    std::optional<Problem> components(const json& o, const Place& place) {
        if (!o.contains("components")) return std::nullopt;
        const json& list = o["components"];
        if (!list.is_array()) return Problem{Place(place, "components").text(), "expected a list"};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Place here = place.at("components", i);
            const json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                return Problem{here.text(), "expected {\"type\": name, fields...}"};
            }
            // Overlapping bodies make contact pairs in their square: 2,000 boxes in one place
            // took the solver past 5 GB and crashed it, 200 run in 300 MB.
            if (c["type"] == "RigidBody" && ++rigidBodies_ > DataAssetLoader::kMaxRigidBodies) {
                return Problem{here.text(), "more than " +
                                                std::to_string(DataAssetLoader::kMaxRigidBodies) +
                                                " rigid bodies in one file"};
            }
            if (c.contains("enabled") && !c["enabled"].is_boolean()) {
                return Problem{Place(here, "enabled").text(), "expected true or false"};
            }
            // The registry judges the fields without "type" and "enabled", which were checked
            // above. Its problem is reported at the component's place, so the text it returns has
            // to say which field is meant.
            if (std::string p = registry_.validate(c["type"].get<std::string>(), fieldsOf(c));
                !p.empty()) {
                return Problem{here.text(), p};
            }
        }
        return std::nullopt;
    }

public:
    // A component entry without its reserved keys: what is left are the component's fields.
    static json fieldsOf(const json& entry) {
        // Starts as an empty object rather than null, so an entry with no fields still yields an
        // object. {"type": "Mesh", "enabled": false, "alpha": 0.5} becomes {"alpha": 0.5}. Checker
        // and addComponents both use this, so the fields validated are the fields created from.
        json fields = json::object();
        for (const auto& [key, value] : entry.items()) {
            if (key != "type" && key != "enabled") fields[key] = value;
        }
        return fields;
    }

private:
    const ComponentRegistry& registry_;
    int objects_ = 0;
    int rigidBodies_ = 0;
};

// Object references wait until the whole template exists.
struct PendingLink {
    // Not owned. The component must stay where it is until the links are resolved at the end of
    // the same build.
    Component* component;
    std::string type;
    json fields;
};
using Links = std::vector<PendingLink>;

void addComponents(SceneObject& target, const json& o, const ComponentRegistry& registry,
                   Links& links) {
    if (!o.contains("components")) return;
    for (const json& c : o["components"]) {
        const std::string type = c["type"].get<std::string>();
        json fields = Checker::fieldsOf(c);
        Component& made = registry.create(target, type, fields);
        if (c.contains("enabled")) made.setEnabled(c["enabled"].get<bool>());
        // The fields are moved only now, after create() has read them; the link step needs them a
        // second time.
        links.push_back({&made, type, std::move(fields)});
    }
}

// Creates the object under its parent first, then its components, then its children. Each
// generation takes two JSON levels, a list and an object, on top of the file's outer object, so a
// nesting limit of 64 keeps this recursion to 31 objects deep.
void buildObject(SceneObject& parent, const json& o, const ComponentRegistry& registry,
                 Links& links) {
    SceneObject& made = parent.scene().create(o["name"].get<std::string>(), &parent);
    if (o.contains("tag")) made.setTag(o["tag"].get<std::string>());
    made.transform().setLocalPosition(vec3Or(o, "position", glm::vec3{0.0f}));
    made.transform().setLocalEulerAngles(vec3Or(o, "rotation", glm::vec3{0.0f}));
    made.transform().setLocalScale(vec3Or(o, "scale", glm::vec3{1.0f}));
    addComponents(made, o, registry, links);
    if (o.contains("children")) {
        for (const json& child : o["children"])
            buildObject(made, child, registry, links);
    }
    // Applied last, when the object's components and children are already in place.
    if (o.contains("active")) made.setActive(o["active"].get<bool>());
}

}  // namespace

std::optional<std::filesystem::path> DataAssetLoader::fileOf(std::string_view path) const {
    const std::filesystem::path relative{std::string(path)};
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    // Asset paths name files under the asset root and nothing outside it.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::filesystem::path file = root_ / relative;
    // Appends to the name as it stands. Replacing the extension instead would turn "Level1.5" into
    // "Level1.json".
    file += ".json";
    return file;
}

std::optional<std::shared_ptr<const DataTemplate>> DataAssetLoader::load(
    std::string_view path) const {
    const auto file = fileOf(path);
    std::error_code ec;
    // The error_code overload gives false instead of throwing, so a path whose status cannot be
    // read counts as "no such file", as does one that fileOf refuses.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;

    // Several parts of a scene may ask for the same level; a bad file is told about once.
    const auto fail = [&](const std::string& where, const std::string& what) {
        std::string line = "Asset file \"" + file->string() + "\": " + where + ": " + what;
        // insert() reports true only for a text not seen before, so another problem in the same
        // file still gets its own line. The null pointer returned below becomes an optional that
        // holds a value, which is how callers tell a bad file from a missing one.
        if (reported_.insert(line).second) log_.error(line);
        return std::shared_ptr<const DataTemplate>{};
    };
    const TextFile read = readTextFile(*file);
    if (!read.text) return fail("(file)", read.error);
    NestingLimit nesting(kMaxNesting);
    if (!json::sax_parse(*read.text, &nesting)) {
        return fail("(file)", nesting.tooDeep() ? "nested more than " +
                                                      std::to_string(kMaxNesting) + " levels deep"
                                                : "not valid JSON");
    }
    // The first pass kept nothing, so the text is parsed again, now into a document. The last
    // argument turns exceptions off: bad input gives a discarded value instead. The document is
    // shared because the build closure keeps it after load() returns.
    auto doc = std::make_shared<json>(json::parse(*read.text, nullptr, false));
    if (doc->is_discarded()) return fail("(file)", "not valid JSON");
    if (auto problem = Checker(registry_).file(*doc)) return fail(problem->where, problem->what);

    // A missing pose stays nullopt rather than becoming one at the origin, so the two can be told
    // apart. A pose that is present but lacks a part gets zeros for it.
    const auto poseAt = [&doc](const char* key) -> std::optional<Pose> {
        if (!doc->contains(key)) return std::nullopt;
        const json& s = (*doc)[key];
        return Pose{vec3Or(s, "position", glm::vec3{0.0f}),
                    quatFromEuler(vec3Or(s, "rotation", glm::vec3{0.0f}))};
    };
    std::vector<glm::vec3> route;
    if (doc->contains("route")) {
        for (const json& point : (*doc)["route"]) {
            glm::vec3 p{};
            (void)detail::readField(point, p);
            route.push_back(p);
        }
    }
    const ComponentRegistry& registry = registry_;
    // The closure shares ownership of the document but only refers to the registry, which must
    // outlive every template made here; the loader itself need not. The links are local, so each
    // run collects and resolves its own.
    auto build = [doc, &registry](SceneObject& root) {
        Links links;
        addComponents(root, *doc, registry, links);
        if (doc->contains("objects")) {
            for (const json& o : (*doc)["objects"])
                buildObject(root, o, registry, links);
        }
        for (const PendingLink& l : links)
            registry.link(*l.component, l.type, l.fields, root);
    };
    return std::make_shared<DataTemplate>((*doc)["name"].get<std::string>(), std::move(build),
                                          poseAt("start"), std::move(route), poseAt("camera"),
                                          doc->value("intro", std::string()));
}

}  // namespace engine
