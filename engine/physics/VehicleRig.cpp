/*
 * Wraps a Bullet raycast vehicle around the car's chassis body. In a step Configure comes first,
 * so that the wheel count matches the tuning, then SetWheelInput, then Update, which casts the
 * wheel rays through the Raycaster and applies suspension and tyre forces to the chassis.
 * RefreshWheelPoses belongs after the step, when the chassis has moved, so that WheelPose gives
 * current positions.
 */
#include "engine/physics/VehicleRig.h"

#include <algorithm>

#include "engine/physics/ExactRaycast.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

// Casts the wheel rays: closest solid hit that the pair filter would let the chassis touch.
class VehicleRig::Raycaster : public btVehicleRaycaster {
public:
    Raycaster(PhysicsScene& scene, const btRigidBody& chassis) : scene_(scene), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const PhysicsScene& s, const btRigidBody& c)
                : ClosestRayResultCallback(a, b), scene(s), chassis(c) {}
            // An object refused here cannot count as ground. Without the first test a wheel ray
            // could hit the car's own body, and without the second a trigger volume could carry
            // the car.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == &chassis || !object->hasContactResponse()) return false;
                return scene.CanTouch(&chassis, object);
            }
            const PhysicsScene& scene;
            const btRigidBody& chassis;
        };
        Callback callback(from, to, scene_, chassis_);
        ExactRaycast::Cast(scene_.Dynamics(), from, to, callback);
        // Null tells Bullet that the wheel is in the air; a non-null pointer marks it as grounded.
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    PhysicsScene& scene_;
    const btRigidBody& chassis_;
};

VehicleRig::VehicleRig(PhysicsScene& scene, btRigidBody& chassis)
    : scene_(scene), chassis_(chassis), raycaster_(std::make_unique<Raycaster>(scene, chassis)) {
    // Built in the body, not in the initialiser list: defaults_ is declared after vehicle_ and
    // would not be constructed yet. The vehicle keeps a raw pointer to the raycaster, which is
    // declared earlier and so outlives it.
    vehicle_ = std::make_unique<btRaycastVehicle>(defaults_, &chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
}

// Defined here because destroying the unique_ptr needs the complete Raycaster type.
VehicleRig::~VehicleRig() = default;

void VehicleRig::BuildWheels(const VehicleTuning& tuning) {
    // Bullet has addWheel but no call to remove a wheel, so a changed count needs a new vehicle;
    // its wheels start without inputs or contacts.
    vehicle_ = std::make_unique<btRaycastVehicle>(defaults_, &chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const VehicleTuning::Wheel& wheel : tuning.wheels) {
        // The position given here is provisional, since Configure overwrites it right after.
        vehicle_->addWheel(ToBullet(wheel.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           tuning.suspensionRestLength, tuning.wheelRadius, defaults_, wheel.steered);
    }
    vehicle_->resetSuspension();
}

void VehicleRig::Configure(const VehicleTuning& tuning) {
    if (vehicle_->getNumWheels() != static_cast<int>(tuning.wheels.size())) BuildWheels(tuning);
    // The floor of 1 keeps the suspension force cap positive. At 1200 kg the cap is 72000 N per
    // wheel, about six times the car's weight.
    const float mass = std::max(tuning.mass, 1.0f);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        const VehicleTuning::Wheel& wheel = tuning.wheels[static_cast<std::size_t>(i)];
        // The mounting point sits the rest length above the wheel centre, relative to the
        // centre of mass the chassis body is placed at.
        info.m_chassisConnectionPointCS = ToBullet(wheel.position - tuning.centerOfMass +
                                                   glm::vec3(0.0f, tuning.suspensionRestLength, 0.0f));
        info.m_suspensionRestLength1 = tuning.suspensionRestLength;
        // Bullet takes the travel in centimetres: 0.2 m becomes 20.
        info.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100.0f;
        info.m_wheelsRadius = tuning.wheelRadius;
        info.m_suspensionStiffness = tuning.suspensionStiffness;
        info.m_wheelsDampingRelaxation = tuning.suspensionDamping;
        info.m_wheelsDampingCompression = tuning.suspensionCompression;
        info.m_frictionSlip = tuning.tireGrip;
        info.m_rollInfluence = tuning.rollInfluence;
        info.m_maxSuspensionForce = mass * 60.0f;  // far above any load the springs should see
        info.m_bIsFrontWheel = wheel.steered;
    }
}

void VehicleRig::SetWheelInput(int wheel, float engineForce, float brakeImpulse, float steering) {
    // Out-of-range indices are dropped here, before they reach Bullet's wheel array.
    if (wheel < 0 || wheel >= vehicle_->getNumWheels()) return;
    vehicle_->applyEngineForce(engineForce, wheel);
    vehicle_->setBrake(brakeImpulse, wheel);
    vehicle_->setSteeringValue(steering, wheel);
}

void VehicleRig::Update(float seconds) {
    if (!chassis_.isActive()) return;
    vehicle_->updateVehicle(seconds);
}

void VehicleRig::RefreshWheelPoses() {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // Placing the wheel clears its ground contact, which only the next ray cast may decide.
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        const bool grounded = info.m_raycastInfo.m_isInContact;
        // False uses the simulated chassis transform, not the interpolated one from the motion
        // state.
        vehicle_->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = grounded;
    }
}

void VehicleRig::WakeUp() {
    // An active body is left alone, as activate would restart its sleep timer.
    if (!chassis_.isActive()) chassis_.activate(true);
}

void VehicleRig::AddCentralForce(const glm::vec3& force) { chassis_.applyCentralForce(ToBullet(force)); }

float VehicleRig::ForwardSpeed() const {
    // Column 2 is the chassis's Z axis in world space, matching the forward index given to
    // setCoordinateSystem; pure sideways motion gives 0.
    const btVector3 forward = chassis_.getWorldTransform().getBasis().getColumn(2);
    return forward.dot(chassis_.getLinearVelocity());
}

glm::vec3 VehicleRig::Velocity() const { return ToGlm(chassis_.getLinearVelocity()); }

int VehicleRig::WheelCount() const { return vehicle_->getNumWheels(); }

bool VehicleRig::IsWheelGrounded(int wheel) const {
    if (wheel < 0 || wheel >= vehicle_->getNumWheels()) return false;
    return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

Pose VehicleRig::WheelPose(int wheel) const {
    if (wheel < 0 || wheel >= vehicle_->getNumWheels()) return {};
    return ToPose(vehicle_->getWheelInfo(wheel).m_worldTransform);
}

}  // namespace engine
