/*
 * Builds the three props of the helicopter intro out of boxes, spheres and cylinders. Each public
 * builder makes one root object under the parent it is given, hangs the parts on it in the root's
 * own frame and returns the root, so a caller can name, place or animate the whole prop through
 * it. Parts that turn or aim on their own sit under an empty child from pivot(). Callers also
 * reach inside the result: the intro finds the helicopter's "winch" child by name.
 */
#include "scenes/IntroProps.h"

#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshPart.h"
#include "platform/render/ParticleSystem.h"
#include "track/HurdleSpinners.h"
#include "track/effects/Liner.h"

namespace game {
namespace {

using engine::addMeshPart;
using engine::SceneObject;

// The helicopter's paint: a rescue orange with dark rotors and steel skids.
const glm::vec3 kHeliBody{0.93f, 0.38f, 0.08f};
const glm::vec3 kHeliTrim{0.95f, 0.95f, 0.93f};
const glm::vec3 kGlass{0.12f, 0.2f, 0.3f};
const glm::vec3 kRotor{0.12f, 0.12f, 0.14f};
const glm::vec3 kSteel{0.55f, 0.57f, 0.6f};
const glm::vec3 kBeacon{1.0f, 0.12f, 0.1f};
const glm::vec3 kBalloon{1.0f, 0.82f, 0.12f};
const glm::vec3 kBalloonBand{0.9f, 0.15f, 0.12f};
const glm::vec3 kString{0.9f, 0.9f, 0.85f};
const glm::vec3 kDent{0.13f, 0.12f, 0.11f};
// Darker than the dent, so the cracks still show where they cross it.
const glm::vec3 kCrack{0.06f, 0.05f, 0.05f};

// Makes an empty child at `position` in the parent's frame. Parts added to it are placed from that
// point, so turning or scaling it moves them about that point and not about the parent's origin.
SceneObject& pivot(engine::Scene& scene, SceneObject& parent, const std::string& name,
                   glm::vec3 position) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(position);
    return o;
}

// Degrees per second; at 60 frames a second neither rate lines the blades up frame to frame,
// so the rotors read as spinning rather than standing still.
constexpr float kMainRotorSpeed = 700.0f;
// At 60 frames a second this is 25 degrees a frame, and the main rotor's rate about 11.7; both
// rotors look the same again every 90 degrees.
constexpr float kTailRotorSpeed = 1500.0f;

// The mast belongs to the helicopter and stands still; the hub, disc and blades hang on the pivot
// that spins.
void mainRotor(engine::Scene& scene, SceneObject& heli) {
    addMeshPart(heli, "mast", {"cylinder", kRotor, {0, 1.6f, 0.1f}, {0.24f, 0.5f, 0.24f}});
    SceneObject& rotor = pivot(scene, heli, "mainRotor", {0, 1.9f, 0.1f});
    auto& spin = rotor.add<Rotationobj>();
    spin.axis = Axis::Y;
    spin.speed = kMainRotorSpeed;
    addMeshPart(rotor, "hub", {"cylinder", kRotor, {0, 0, 0}, {0.6f, 0.18f, 0.6f}});
    // A faint disc where the blades sweep, as a spinning rotor looks to the eye.
    addMeshPart(rotor, "blur",
                {"cylinder", kRotor, {0, 0.02f, 0}, {11.0f, 0.02f, 11.0f}, {}, 0.16f});
    // Each blade lies along its own arm's +Z, so one part serves all four and only the arm's
    // heading changes: 0, 90, 180 and 270. A blade reaches from 0.2 to 5.4 m out (2.8 plus or
    // minus 2.6), just inside the disc's 5.5 m radius.
    for (int i = 0; i < 4; ++i) {
        SceneObject& arm = pivot(scene, rotor, "blade" + std::to_string(i), {0, 0, 0});
        arm.transform().setLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        addMeshPart(arm, "blade", {"box", kRotor, {0, 0, 2.8f}, {0.34f, 0.05f, 5.2f}});
    }
}

void tail(engine::Scene& scene, SceneObject& heli) {
    addMeshPart(heli, "boom",
                {"cylinder", kHeliBody, {0, 0.4f, -3.5f}, {0.6f, 3.4f, 0.6f}, {90, 0, 0}});
    addMeshPart(heli, "boomEnd",
                {"cylinder", kHeliBody, {0, 0.5f, -5.8f}, {0.4f, 1.6f, 0.4f}, {90, 0, 0}});
    addMeshPart(heli, "fin",
                {"box", kHeliBody, {0, 1.15f, -6.55f}, {0.14f, 1.5f, 0.85f}, {-15, 0, 0}});
    // 0.16 wide against the fin's 0.14 and tilted by the same 15 degrees, so it stands 0.01 proud
    // on both sides instead of sharing the fin's faces.
    addMeshPart(heli, "finStripe",
                {"box", kHeliTrim, {0, 1.2f, -6.57f}, {0.16f, 0.3f, 0.7f}, {-15, 0, 0}});
    addMeshPart(heli, "stabiliser", {"box", kHeliBody, {0, 0.5f, -5.6f}, {1.9f, 0.08f, 0.5f}});
    addMeshPart(heli, "beacon", {"sphere", kBeacon, {0, 1.95f, -6.8f}, {0.2f, 0.2f, 0.2f}});
    // Set to one side so the blades turn clear of the fin: they are centred at x = 0.26, while the
    // fin ends at 0.07.
    SceneObject& rotor = pivot(scene, heli, "tailRotor", {0.2f, 1.25f, -6.75f});
    auto& spin = rotor.add<Rotationobj>();
    spin.axis = Axis::X;
    spin.speed = kTailRotorSpeed;
    addMeshPart(rotor, "hub", {"cylinder", kRotor, {0, 0, 0}, {0.2f, 0.12f, 0.2f}, {0, 0, 90}});
    addMeshPart(rotor, "bladeA", {"box", kRotor, {0.06f, 0, 0}, {0.05f, 1.5f, 0.16f}});
    addMeshPart(rotor, "bladeB", {"box", kRotor, {0.06f, 0, 0}, {0.05f, 0.16f, 1.5f}});
}

// `side` multiplies both the x position and the lean of the struts, which makes the left side the
// mirror image of the right.
void skids(SceneObject& heli) {
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "L" : "R";
        addMeshPart(
            heli, "skid" + s,
            {"cylinder", kSteel, {side * 1.0f, -1.5f, 0.2f}, {0.13f, 3.8f, 0.13f}, {90, 0, 0}});
        addMeshPart(
            heli, "skidTip" + s,
            {"cylinder", kSteel, {side * 1.0f, -1.35f, 2.2f}, {0.13f, 0.5f, 0.13f}, {40, 0, 0}});
        for (const float along : {1.0f, -0.7f})
            addMeshPart(heli, "strut" + s,
                        {"cylinder",
                         kSteel,
                         {side * 0.82f, -1.1f, along},
                         {0.1f, 0.9f, 0.1f},
                         {0, 0, side * -22.0f}});
    }
}

}  // namespace

engine::SceneObject& buildHelicopter(engine::Scene& scene, SceneObject& parent) {
    SceneObject& heli = scene.create("helicopter", &parent);
    addMeshPart(heli, "fuselage", {"sphere", kHeliBody, {0, 0, 0.2f}, {2.3f, 2.3f, 4.6f}});
    addMeshPart(heli, "belly", {"sphere", kHeliTrim, {0, -0.45f, 0.1f}, {2.2f, 1.4f, 4.2f}});
    addMeshPart(heli, "cockpit",
                {"sphere", kGlass, {0, 0.3f, 1.5f}, {1.9f, 1.55f, 2.3f}, {}, 0.9f});
    addMeshPart(heli, "engine", {"sphere", kHeliBody, {0, 1.05f, -0.6f}, {1.3f, 0.8f, 2.4f}});
    addMeshPart(heli, "exhaust",
                {"cylinder", kRotor, {0, 1.1f, -1.85f}, {0.35f, 0.4f, 0.35f}, {90, 0, 0}});
    mainRotor(scene, heli);
    tail(scene, heli);
    skids(heli);
    addMeshPart(heli, "winchDrum", {"cylinder", kRotor, {0, -1.15f, 0.1f}, {0.4f, 0.3f, 0.4f}});
    // An empty mount for the rope. Its 1.3 m drop is also counted in the intro's kHang (1.3 + 7 +
    // 1.6 = 9.9 m from helicopter to car origin), so the two must change together.
    pivot(scene, heli, "winch", {0, -1.3f, 0.1f});
    return heli;
}

// The balloon's origin is on the roof, so the intro's inflating animation, which scales it from
// 0.05 to 1, grows it upwards from there.
engine::SceneObject& buildBalloon(engine::Scene& scene, SceneObject& car, float roofHeight) {
    SceneObject& balloon = pivot(scene, car, "balloon", {0, roofHeight, 0});
    addMeshPart(balloon, "envelope", {"sphere", kBalloon, {0, 4.4f, 0}, {3.4f, 4.0f, 3.4f}});
    // Only 0.05 wider than the envelope all round, so it shows as a thin ring at the middle and is
    // hidden inside the envelope above and below.
    addMeshPart(balloon, "band", {"sphere", kBalloonBand, {0, 4.4f, 0}, {3.5f, 1.1f, 3.5f}});
    addMeshPart(balloon, "knot", {"sphere", kBalloonBand, {0, 2.3f, 0}, {0.35f, 0.5f, 0.35f}});
    int corner = 0;
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-1.7f, 1.7f}) {
            const std::string n = std::to_string(corner++);
            // The lower ends belong to the car, not the balloon, so they stay at its corners while
            // the balloon scales; the upper ends, inside the knot, move with it.
            SceneObject& anchor = pivot(scene, car, "stringAnchor" + n, {x, roofHeight - 0.4f, z});
            SceneObject& string = pivot(scene, balloon, "string" + n, {0, 2.2f, 0});
            auto& rope = string.add<Liner>();
            rope.OtherObject = anchor;
            rope.RopeWidth = 0.04f;
            auto& line = string.add<engine::LineRenderer>();
            line.color = glm::vec4(kString, 1.0f);
        }
    }
    return balloon;
}

engine::SceneObject& buildGroundCracks(engine::Scene& scene, SceneObject& parent) {
    SceneObject& cracks = scene.create("groundCracks", &parent);
    addMeshPart(cracks, "dent", {"cylinder", kDent, {0, 0.01f, 0}, {3.0f, 0.02f, 4.6f}, {}, 0.85f});
    // One length for each of the eight arms below; the loop's count must not exceed this list.
    const float lengths[] = {1.6f, 1.1f, 1.9f, 1.3f, 1.7f, 1.0f, 2.0f, 1.2f};
    for (int i = 0; i < 8; ++i) {
        SceneObject& arm = pivot(scene, cracks, "crack" + std::to_string(i), {0, 0.025f, 0});
        // The i % 3 term breaks up the even 45-degree star: the headings are 0, 62, 124, 135, 197,
        // 259, 270 and 332.
        arm.transform().setLocalEulerAngles(
            {0, 45.0f * static_cast<float>(i) + 17.0f * static_cast<float>(i % 3), 0});
        const float length = lengths[i];
        // Adding half the length keeps the inner end 1.2 m out for any length; the first crack,
        // 1.6 long, runs from 1.2 to 2.8.
        addMeshPart(arm, "line", {"box", kCrack, {0, 0, 1.2f + length / 2}, {0.1f, 0.02f, length}});
        addMeshPart(arm, "fork",
                    {"box",
                     kCrack,
                     {0.15f, 0, 1.4f + length * 0.7f},
                     {0.07f, 0.02f, length * 0.5f},
                     {0, 30, 0}});
    }
    cracks.add<engine::ParticleSystem>(engine::ParticlePreset::Cracks);
    cracks.add<engine::ParticleSystem>(engine::ParticlePreset::Smoke, 2u);
    // The particle systems are on the root too, so activating this one object brings up the meshes
    // and the dust together.
    cracks.setActive(false);
    return cracks;
}

}  // namespace game
