#pragma once
// PhysicsScene: the Bullet side of PhysicsWorld, kept out of every header the game includes.
//
// Components register here while enabled; the Bullet objects are built lazily in Sync(),
// which runs before every physics step. Sync rebuilds what changed (shapes, which Rigidbody a
// collider moves with, body settings) and pushes moved transforms into Bullet: a kinematic
// body travels to its transform during the next step, a dynamic one is teleported. Queries
// run SyncForQuery(): nothing at all while no transform changed since the last sync (rays of
// many cars in one step cost one sync), otherwise only the moved poses, found by the
// transforms' change stamps; a component that came meanwhile makes it a full Sync. Changed
// settings (sizes, trigger flags, masses) wait for the next step. After the step, dynamic bodies write their
// pose back to their objects. A Rigidbody is one btRigidBody over a compound of its solid colliders; every
// other collider (static, trigger, mesh, character capsule) is a collision object of its own. Records sit in
// slot vectors in registration order, so for the same calls the scene is built, stepped and
// reported in the same order every run. Which Rigidbody a collider moves with is looked up
// again when components come or go, or when the collider's object changes parent.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class CollisionFilter;
class Rigidbody;
class SceneObject;
class VehicleController;
class VehicleRig;
class World;

// What a Bullet collision object stands for: its user index holds the kind, user index 2 the
// record id.
enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

// How the pair filter sees one collision object.
struct ProxyInfo {
    int layer = 0;
    int owner = -1;  // body record the object belongs to, or -1
    bool trigger = false;
    bool mover = false;    // moves with a Rigidbody or is a character
    bool dynamic = false;  // a non-kinematic body
};

// A built Bullet shape with the mesh arrays it reads (members in the order they must die).
struct ShapeStorage {
    std::vector<glm::vec3> vertices;  // scaled copy of a mesh collider's vertices
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btCollisionShape> shape;
};

struct ColliderRecord {
    int id = -1;
    Ref<Collider> collider;
    bool character = false;
    ColliderShape builtShape;
    glm::vec3 builtScale{0.0f};
    bool builtTrigger = false;
    ShapeStorage built;
    int owner = -1;                           // body it moves with (any collider), or -1
    const SceneObject* parentSeen = nullptr;  // its object's parent when `owner` was found
    int compound = -1;  // body whose compound holds it, or -1 when it has its own object
    std::unique_ptr<btCollisionObject> object;  // its own object
    ProxyInfo info;
    bool moving = false;            // has moved since it was built: flagged kinematic
    Pose synced;                    // object pose last pushed into Bullet
    std::uint64_t syncedStamp = 0;  // transform change stamp when `synced` (or the child transform) was read
    std::uint64_t scaleStamp = 0;   // the same for `builtScale`
    btTransform childTransform;     // in the body's compound
};

struct BodyRecord {
    Ref<Rigidbody> rigidbody;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> children;  // collider ids in compound order
    bool compoundDirty = true;
    ProxyInfo info;
    int depth = 0;  // of its object in the tree: parents write back first
    // Settings as applied to Bullet.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    bool useGravity = false;
    glm::vec3 centerOfMass{0.0f};
    float sleepThreshold = -1.0f;
    Pose synced;
    std::uint64_t syncedStamp = 0;  // transform change stamp when `synced` was read
    // Velocities and centre before the current step, for impact speeds.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    btVector3 preCentre{0, 0, 0};
};

struct VehicleRecord {
    Ref<VehicleController> controller;
    Ref<Rigidbody> rigidbody;  // the Rigidbody on its object, looked up on structure changes
    int body = -1;
    std::unique_ptr<VehicleRig> rig;
};

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& GetWorld() const { return world_; }
    btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }

    // --- registration (from the components' OnEnable / OnDisable) ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddVehicle(VehicleController& vehicle);
    void RemoveVehicle(VehicleController& vehicle);
    void Forget(const Registered& dying);

    // --- stepping ---
    // Builds what changed and pushes moved transforms into Bullet.
    void Sync();
    // What a query needs first: moved transforms pushed, new components built.
    void SyncForQuery();
    // Sync, one Bullet step, write-back, then the contact events of the step.
    void Step(float seconds);
    ContactTracker& Contacts() { return contacts_; }
    std::uint64_t StepCount() const { return steps_; }
    const PhysicsStats& Stats() const { return stats_; }

    // --- settings ---
    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool CanLayersCollide(int layerA, int layerB) const;

    // --- lookups ---
    // The built body of a registered Rigidbody (building it first if needed), or null.
    btRigidBody* BodyOf(const Rigidbody& rigidbody);
    BodyRecord* BodyRecordAt(int id) {
        return id >= 0 && id < int(bodies_.size()) ? bodies_[id].get() : nullptr;
    }
    ColliderRecord* ColliderRecordAt(int id) {
        return id >= 0 && id < int(colliders_.size()) ? colliders_[id].get() : nullptr;
    }
    // The collider behind a collision object (and the child index for a body's compound).
    ColliderRecord* Resolve(const btCollisionObject* object, int childIndex);
    const ProxyInfo* InfoOf(const btCollisionObject* object) const;
    // Whether the pair filter lets these two objects touch (both solid or not).
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether a and b are parts of different bodies on layers that collide (wheel rays, sweeps).
    bool CanTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    // The collision object a collider is part of (its own, or its body's), or null.
    const btCollisionObject* ObjectOf(const Collider& collider) const;
    int LayerOf(const ColliderRecord& record) const;
    // World velocity a collision object had at `point` before the current step (0 for statics).
    btVector3 VelocityBeforeStep(const btCollisionObject* object, const btVector3& point) const;
    // The raycast vehicle of a registered VehicleController, once it is built.
    VehicleRig* RigOf(const VehicleController& vehicle);

private:
    template <class T>
    static int Allocate(std::vector<std::unique_ptr<T>>& slots, std::vector<int>& freeIds);
    void UpdateCollider(int id);
    void MakeOwnObject(int id);
    void RemoveOwnObject(ColliderRecord& record);
    void RebuildBody(int id);
    void ApplyBodySettings(BodyRecord& record);
    void PushBodyPose(BodyRecord& record);
    void PushChildPoses(BodyRecord& record);
    void PushColliderPose(ColliderRecord& record);
    void PushMovedPoses();
    void RefreshProxy(btCollisionObject& object);
    void ReinsertBody(BodyRecord& record);
    void UpdateVehicles(float seconds);
    void WriteBack();
    void SortWriteBackOrder();

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<CollisionFilter> filter_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<int> freeColliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<int> freeBodies_;
    std::vector<std::unique_ptr<VehicleRecord>> vehicles_;
    std::vector<int> freeVehicles_;
    std::vector<int> writeOrder_;  // body ids, parents first
    // Shapes and compounds replaced during a Sync, kept until nothing in Bullet refers to them.
    std::vector<ShapeStorage> retiredShapes_;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds_;
    std::uint64_t syncedAt_ = 0;  // Transform::LatestChangeStamp() when every pose was last in Bullet
    bool structureDirty_ = true;
    bool filterDirty_ = false;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    ContactTracker contacts_;
    std::uint64_t steps_ = 0;
    PhysicsStats stats_;
};

}  // namespace engine
