/*
 * Ties the names that data files use to C++ component classes and their members, by filling a
 * ComponentRegistry, the type through which DataAssetLoader validates, creates and links
 * components. In each entry the string is the file's side and the pointer is the code's side. A
 * member can therefore be renamed in C++ alone, while a changed string no longer matches the files
 * that use it.
 */
#include "platform/assets/EngineComponents.h"

// Bullet types complete, so the colliders can be constructed here.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // Files write "Mesh" for a MeshRenderer; the other types here go by their class names.
    registry.add<MeshRenderer>("Mesh")
        .field("shape", &MeshRenderer::shape)
        .field("model", &MeshRenderer::model)
        .field("node", &MeshRenderer::node)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("textureOffset", &MeshRenderer::textureOffset)
        .field("alpha", &MeshRenderer::alpha);
    // These entries name setters instead of data members, so values go through RigidBody's own
    // functions. The type name must stay equal to the one the asset checker counts, or its limit
    // on rigid bodies would count nothing.
    registry.add<RigidBody>("RigidBody")
        .property("mass", &RigidBody::setMass)
        .property("drag", &RigidBody::setDrag)
        .property("angularDrag", &RigidBody::setAngularDrag)
        .property("isKinematic", &RigidBody::setKinematic)
        .property("useGravity", &RigidBody::setUseGravity);
    registry.add<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::isTrigger);
    registry.add<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius)
        .field("isTrigger", &SphereCollider::isTrigger);
    registry.add<CylinderCollider>("CylinderCollider")
        .field("center", &CylinderCollider::center)
        .field("radius", &CylinderCollider::radius)
        .field("height", &CylinderCollider::height)
        .field("isTrigger", &CylinderCollider::isTrigger);
    registry.add<CarController>("CarController")
        .field("wheelBase", &CarController::wheelBase)
        .field("trackWidth", &CarController::trackWidth)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("suspensionRest", &CarController::suspensionRest)
        .field("connectionHeight", &CarController::connectionHeight)
        .field("powerScale", &CarController::powerScale)
        .field("topSpeedScale", &CarController::topSpeedScale)
        .field("handlingScale", &CarController::handlingScale)
        .field("gripScale", &CarController::gripScale);
}

}  // namespace engine
