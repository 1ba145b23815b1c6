/*
 * Mirrors the colliders, rigidbodies and vehicle controllers of a scene into a Bullet dynamics
 * world, and writes the simulated poses back to the scene. Components register into id-indexed
 * slots, which marks the structure dirty; Sync then builds shapes, compounds and bodies and pushes
 * changed settings and poses. Step runs Sync, drives the vehicles, advances Bullet and copies the
 * results to the transforms, while SyncForQuery does a cheaper pose-only pass when neither
 * structure, filter nor scale changed. A solid, non-mesh collider owned by a rigidbody becomes a
 * child of that body's compound; other colliders get a collision object of their own. Each Bullet
 * object made here carries its record's kind and id in its user indices, so pair checks and
 * lookups can find the record again.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Assert.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleRig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Differs from -1, which means no body. UpdateCollider computes -1 or a real id, so a record
// holding -2 always counts as a placement change and is placed again.
constexpr int kUnplaced = -2;  // a collider whose body went away

Pose ObjectPose(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {t.Position(), t.Rotation()};
}

// Multiplies absolute local scales up to the root, so mirroring is dropped and rotations between
// levels are ignored. A child scaled (1, -3, 1) under a parent scaled (2, 1, 1) gives (2, 3, 1).
glm::vec3 WorldScale(const SceneObject& object) {
    glm::vec3 scale = glm::abs(object.GetTransform().LocalScale());
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        scale *= glm::abs(p->GetTransform().LocalScale());
    }
    return scale;
}

// Counts ancestors, so a root object has depth 0.
int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) ++depth;
    return depth;
}

// The offset is in the object's local space and turns with it; bodies pass their centre of mass
// here. At (1, 0, 0), turned 90 degrees about Y, an offset of (0, 0, 1) becomes (1, 0, 0) and the
// result sits at (2, 0, 0).
btTransform ColliderTransform(const Pose& pose, const glm::vec3& offset) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position + pose.rotation * offset));
}

// Where a compound child sits in its body: the collider's pose relative to the body's object,
// its centre offset, and the body's centre of mass taken off.
btTransform ChildTransform(const Pose& body, const glm::quat& inverseBodyRotation,
                           const ColliderRecord& child, const glm::vec3& centerOfMass) {
    const Pose pose = ObjectPose(child.collider->GetObject());
    const glm::quat rotation = inverseBodyRotation * pose.rotation;
    const glm::vec3 offset = ShapeFactory::ScaledCenter(child.builtShape, child.builtScale);
    // Bullet puts a body's origin at its centre of mass, so child positions are measured from
    // there. Without rotation, a collider at (5, 0, 0) with offset (0, 1, 0), on a body at (3, 0,
    // 0) with centre of mass (0, 0.5, 0), lands at (2, 0.5, 0).
    const glm::vec3 position = inverseBodyRotation * (pose.position - body.position) + rotation * offset;
    return btTransform(ToBullet(rotation), ToBullet(position - centerOfMass));
}

// Where a collider's own object goes for its object's pose; a character's capsule stays upright.
btTransform OwnObjectTransform(const ColliderRecord& record, const Pose& pose) {
    const glm::vec3 offset = ShapeFactory::ScaledCenter(record.builtShape, record.builtScale);
    // Identity rotation, and the offset is added unrotated, so turning the character's object
    // neither tilts nor shifts its capsule.
    if (record.character) return btTransform(btQuaternion(0, 0, 0, 1), ToBullet(pose.position + offset));
    return ColliderTransform(pose, offset);
}

}  // namespace

// The dynamics world keeps raw pointers to the dispatcher, broadphase, solver and configuration,
// so these are made first and must outlive it. The same holds for the filter and the pair cache.
PhysicsScene::PhysicsScene(World& world) : world_(world) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(ToBullet(gravity_));
    filter_ = std::make_unique<CollisionFilter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsScene::~PhysicsScene() {
    // Components may already be gone (the world tears down without callbacks): touch only Bullet.
    vehicles_.clear();
    for (auto& record : colliders_) {
        if (record) RemoveOwnObject(*record);
    }
    for (auto& record : bodies_) {
        // A null broadphase handle means the body is not in the world, so there is nothing to take
        // out.
        if (record && record->body && record->body->getBroadphaseHandle() != nullptr) {
            dynamics_->removeRigidBody(record->body.get());
        }
    }
    // The pair cache holds a raw pointer to the filter; clearing it keeps the cache from calling a
    // destroyed filter during member teardown.
    dynamics_->getPairCache()->setOverlapFilterCallback(nullptr);
}

// ---------------------------------------------------------------- registration

template <class T>
int PhysicsScene::Allocate(std::vector<std::unique_ptr<T>>& slots, std::vector<int>& freeIds) {
    // The id freed last is reused first: after freeing 1 and then 3, the next calls give 3 and
    // then 1. Growing the vector moves the pointers, not the records, so references to records
    // stay valid. Slots are never compacted, because components store their id.
    int id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        id = static_cast<int>(slots.size());
        slots.emplace_back();
    }
    slots[id] = std::make_unique<T>();
    return id;
}

// Makes just the record; shape, placement and Bullet object come from UpdateCollider at the next
// sync. Adding a registered collider again does nothing.
void PhysicsScene::AddCollider(Collider& collider) {
    if (collider.physicsId_ >= 0) return;
    int id = Allocate(colliders_, freeColliders_);
    ColliderRecord& record = *colliders_[id];
    record.id = id;
    record.collider = &collider;
    record.character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    collider.physicsId_ = id;
    structureDirty_ = true;
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    const int id = collider.physicsId_;
    if (id < 0) return;
    // Cleared first, so a repeated removal returns early.
    collider.physicsId_ = -1;
    ColliderRecord& record = *colliders_[id];
    contacts_.Forget(record.collider.Slot());
    RemoveOwnObject(record);
    // RebuildBody gathers children by their compound id, so this record must let go of the body
    // before the rebuild or it would be collected again.
    const int body = record.compound;
    record.compound = -1;
    // The compound refers to this collider's shape: rebuild it before the shape goes.
    if (BodyRecord* owner = BodyRecordAt(body); owner != nullptr && owner->body) RebuildBody(body);
    colliders_[id].reset();
    freeColliders_.push_back(id);
    structureDirty_ = true;
}

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.physicsId_ >= 0) return;
    int id = Allocate(bodies_, freeBodies_);
    BodyRecord& record = *bodies_[id];
    record.rigidbody = &rigidbody;
    rigidbody.physicsId_ = id;
    structureDirty_ = true;
}

// Takes the body out of the world but leaves its colliders registered; they lose their owner and
// are placed again later.
void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
    const int id = rigidbody.physicsId_;
    if (id < 0) return;
    rigidbody.physicsId_ = -1;
    BodyRecord& record = *bodies_[id];
    // A rig refers to the Bullet body, so it has to go before the body does. Setting the vehicle's
    // body to -1 makes Sync build a new rig even if the same id is handed out again.
    for (auto& vehicle : vehicles_) {
        if (vehicle && vehicle->body == id) {
            vehicle->rig.reset();
            vehicle->body = -1;
        }
    }
    // A body that was never synced has no Bullet body, and its pending velocities stay as they
    // are. RebuildBody gives the stored values to the next Bullet body.
    if (record.body) {
        // Kept for when it comes back.
        rigidbody.pendingVelocity_ = ToGlm(record.body->getLinearVelocity());
        rigidbody.pendingAngularVelocity_ = ToGlm(record.body->getAngularVelocity());
        if (record.body->getBroadphaseHandle() != nullptr) dynamics_->removeRigidBody(record.body.get());
    }
    // Its colliders get placed anew (as statics) at the next sync.
    for (auto& collider : colliders_) {
        if (!collider) continue;
        // Without these marks, a new body that reuses the id would inherit the old colliders.
        // Triggers and meshes have an owner but no compound, hence two separate checks.
        if (collider->compound == id) collider->compound = kUnplaced;
        if (collider->owner == id) collider->owner = kUnplaced;
    }
    bodies_[id].reset();
    freeBodies_.push_back(id);
    structureDirty_ = true;
}

void PhysicsScene::AddVehicle(VehicleController& vehicle) {
    if (vehicle.physicsId_ >= 0) return;
    int id = Allocate(vehicles_, freeVehicles_);
    vehicles_[id]->controller = &vehicle;
    vehicle.physicsId_ = id;
    structureDirty_ = true;
}

void PhysicsScene::RemoveVehicle(VehicleController& vehicle) {
    if (vehicle.physicsId_ < 0) return;
    vehicles_[vehicle.physicsId_].reset();
    freeVehicles_.push_back(vehicle.physicsId_);
    vehicle.physicsId_ = -1;
}

// The casts need the component still whole: once its derived destructor has run, its dynamic type
// is gone and none would match. The argument is const, so the record's handle supplies the mutable
// component to remove.
void PhysicsScene::Forget(const Registered& dying) {
    if (const auto* collider = dynamic_cast<const Collider*>(&dying); collider != nullptr) {
        if (collider->physicsId_ >= 0) RemoveCollider(*colliders_[collider->physicsId_]->collider);
    } else if (const auto* rigidbody = dynamic_cast<const Rigidbody*>(&dying); rigidbody != nullptr) {
        if (rigidbody->physicsId_ >= 0) RemoveBody(*bodies_[rigidbody->physicsId_]->rigidbody);
    } else if (const auto* vehicle = dynamic_cast<const VehicleController*>(&dying); vehicle != nullptr) {
        if (vehicle->physicsId_ >= 0) RemoveVehicle(*vehicles_[vehicle->physicsId_]->controller);
    }
}

// ---------------------------------------------------------------- sync

void PhysicsScene::Sync() {
    // The order of the passes matters. Removals come first, then vehicle controllers adjust their
    // rigidbodies, colliders choose a compound and mark it dirty, bodies are built from those
    // marks, and rigs follow because they need a finished Bullet body.
    ++stats_.fullSyncs;
    // Components destroyed or hidden since they registered leave first (their OnDisable comes later).
    // A deleted component leaves through Forget before it goes, so a record's handle is never dead.
    for (auto& record : colliders_) {
        if (!record) continue;
        ENGINE_ASSERT(record->collider, "a collider was deleted without leaving the physics scene");
        // Removal resets the very slot this loop refers to, so the record must not be touched
        // afterwards. The slot vector itself keeps its size, so the iteration stays valid.
        if (!record->collider->IsActiveAndEnabled()) RemoveCollider(*record->collider);
    }
    for (auto& record : bodies_) {
        if (!record) continue;
        ENGINE_ASSERT(record->rigidbody, "a rigidbody was deleted without leaving the physics scene");
        if (!record->rigidbody->IsActiveAndEnabled()) RemoveBody(*record->rigidbody);
    }
    for (auto& record : vehicles_) {
        if (!record) continue;
        ENGINE_ASSERT(record->controller,
                      "a vehicle controller was deleted without leaving the physics scene");
        if (!record->controller->IsActiveAndEnabled()) RemoveVehicle(*record->controller);
    }
    for (auto& record : vehicles_) {
        if (!record) continue;
        // The component lookup is repeated only when the structure changed; otherwise the stored
        // handle serves.
        if (structureDirty_) record->rigidbody = record->controller->GetObject().GetComponent<Rigidbody>();
        if (Rigidbody* rigidbody = record->rigidbody.Get()) record->controller->ConfigureBody(*rigidbody);
    }
    // Taken after the removals above, since they set the flag too.
    const bool structureChanged = structureDirty_;
    for (auto& record : bodies_) {
        if (!record) continue;
        // Child transforms are stored relative to the centre of mass, so moving it shifts all
        // children and the compound has to be rebuilt.
        if (record->rigidbody->centerOfMass != record->centerOfMass) record->compoundDirty = true;
    }
    for (std::size_t id = 0; id < colliders_.size(); ++id) {
        if (colliders_[id]) UpdateCollider(static_cast<int>(id));
    }
    for (std::size_t id = 0; id < bodies_.size(); ++id) {
        BodyRecord* record = bodies_[id].get();
        if (record == nullptr) continue;
        // UpdateCollider has run for all colliders by now, so several changes to one body cost a
        // single rebuild here.
        if (record->compoundDirty || !record->body) RebuildBody(static_cast<int>(id));
        ApplyBodySettings(*record);
        PushBodyPose(*record);
        PushChildPoses(*record);
    }
    for (auto& record : colliders_) {
        if (record && record->object) PushColliderPose(*record);
    }
    for (auto& record : vehicles_) {
        if (!record) continue;
        const Rigidbody* rigidbody = record->rigidbody.Get();
        const int body = rigidbody != nullptr ? rigidbody->physicsId_ : -1;
        // RebuildBody swaps the shape but keeps the same btRigidBody, so a rebuilt compound does
        // not cost the vehicle its rig. The rig is replaced when the body id changed or RemoveBody
        // cleared it.
        if (body != record->body || (body >= 0 && !record->rig)) {
            record->rig.reset();
            record->body = body;
            if (body >= 0) record->rig = std::make_unique<VehicleRig>(*this, *bodies_[body]->body);
        }
    }
    if (filterDirty_) {
        // Pairs already in the cache were accepted under the old layer rules, so all proxies are
        // refreshed to have them judged again.
        for (int i = 0; i < dynamics_->getNumCollisionObjects(); ++i) {
            RefreshProxy(*dynamics_->getCollisionObjectArray()[i]);
        }
        filterDirty_ = false;
    }
    if (structureChanged) SortWriteBackOrder();
    structureDirty_ = false;
    // Bodies and compounds hold raw pointers to their shapes, so replaced ones are freed only
    // after all bodies have been moved to their new compounds.
    retiredCompounds_.clear();
    retiredShapes_.clear();
    syncedAt_ = Transform::LatestChangeStamp();
}

// Brings Bullet up to date before a query at the least cost: a full sync for structure, filter or
// scale changes, nothing if no transform changed, and otherwise just the poses.
void PhysicsScene::SyncForQuery() {
    ++stats_.queries;
    if (structureDirty_ || filterDirty_) {
        Sync();
        return;
    }
    const std::uint64_t now = Transform::LatestChangeStamp();
    if (now == syncedAt_) return;
    // A rescaled collider needs its shape built again: the full sync does that.
    for (auto& record : colliders_) {
        if (!record) continue;
        const SceneObject& object = record->collider->GetObject();
        // An object whose world stamp is no newer than its last scale check cannot have been
        // rescaled, so the walk to the root is skipped.
        if (object.GetTransform().WorldChangeStamp() <= record->scaleStamp) continue;
        if (WorldScale(object) != record->builtScale) {
            Sync();
            return;
        }
        // The object moved but kept its scale; noting this spares the check until it changes
        // again.
        record->scaleStamp = now;
    }
    PushMovedPoses();
    syncedAt_ = now;
}

void PhysicsScene::PushMovedPoses() {
    for (auto& record : bodies_) {
        if (!record || !record->body) continue;
        PushBodyPose(*record);
        PushChildPoses(*record);
    }
    for (auto& record : colliders_) {
        if (record && record->object) PushColliderPose(*record);
    }
}

// Compares the collider's current shape, scale, owner and trigger state with what was last built,
// and rebuilds only on a difference. It changes its own object directly but just marks bodies
// dirty, so it must run before the body pass in Sync.
void PhysicsScene::UpdateCollider(int id) {
    ColliderRecord& record = *colliders_[id];
    Collider& collider = *record.collider;
    const ColliderShape shape = collider.Shape();
    // The scale is worked out again only when a transform on the way to the root changed.
    glm::vec3 scale = record.builtScale;
    if (!record.built.shape || collider.GetObject().GetTransform().WorldChangeStamp() > record.scaleStamp) {
        scale = WorldScale(collider.GetObject());
        record.scaleStamp = Transform::LatestChangeStamp();
    }
    // A character stays solid even with isTrigger set.
    const bool trigger = collider.isTrigger && !record.character;
    int owner = record.owner;
    const SceneObject* parent = collider.GetObject().Parent();
    // The search for an owning rigidbody runs only when the structure is dirty, the direct parent
    // changed or the old body went away.
    if (structureDirty_ || parent != record.parentSeen || owner == kUnplaced) {
        const Rigidbody* rigidbody = record.character ? nullptr : collider.AttachedRigidbody();
        owner = rigidbody != nullptr ? rigidbody->physicsId_ : -1;
        record.parentSeen = parent;
    }
    // A solid box under body 3 gets compound 3. The same box as a trigger gets compound -1 but
    // keeps owner 3, and so does a mesh: both become objects of their own.
    const int compound = owner >= 0 && !trigger && shape.kind != ColliderShape::Kind::Mesh ? owner : -1;
    const bool shapeChanged =
        !record.built.shape || !(shape == record.builtShape) || scale != record.builtScale;
    const bool placementChanged =
        compound != record.compound || owner != record.owner || trigger != record.builtTrigger;
    const int layer = collider.GetObject().Layer();

    if (shapeChanged || placementChanged) {
        // The body being left must drop this child. If only the shape changed, old and new
        // compound are the same record and it is marked twice, which does no harm.
        if (BodyRecord* old = BodyRecordAt(record.compound)) old->compoundDirty = true;
        RemoveOwnObject(record);
        record.owner = owner;
        record.compound = compound;
        record.builtTrigger = trigger;
        if (shapeChanged) {
            // The old compound may still point at this shape until its body is rebuilt, so the
            // shape is retired, not freed.
            retiredShapes_.push_back(std::move(record.built));
            record.built = ShapeFactory::Build(shape, scale);
            record.builtShape = shape;
            record.builtScale = scale;
        }
        // The fourth value is set for characters and for colliders owned by a body. The last is
        // false here, while RebuildBody sets it for a body that is not kinematic.
        record.info = {layer, owner, trigger, record.character || owner >= 0, false};
        if (compound >= 0) {
            bodies_[compound]->compoundDirty = true;
        } else {
            MakeOwnObject(id);
        }
        return;
    }
    // Reached when nothing was rebuilt. A compound child has no object to refresh, because pair
    // checks read its body's info.
    if (layer != record.info.layer) {
        record.info.layer = layer;
        if (record.object) RefreshProxy(*record.object);
    }
}

void PhysicsScene::MakeOwnObject(int id) {
    ColliderRecord& record = *colliders_[id];
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.built.shape.get());
    // Set before the object is added, since adding it can already call the pair filter, which
    // finds the record through these two indices.
    object->setUserIndex(static_cast<int>(ProxyKind::Collider));
    object->setUserIndex2(id);
    record.synced = ObjectPose(record.collider->GetObject());
    record.syncedStamp = Transform::LatestChangeStamp();
    object->setWorldTransform(OwnObjectTransform(record, record.synced));
    if (record.builtTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Triggers and meshes owned by a body follow it through their transform, so they start
    // kinematic. The moving flag keeps a static that once moved kinematic when its object is made
    // again.
    if (record.character || record.owner >= 0 || record.moving) {
        BodySettings::SetKinematicFlags(*object, true);
        object->forceActivationState(DISABLE_DEACTIVATION);
    }
    dynamics_->addCollisionObject(object.get());
    record.object = std::move(object);
}

void PhysicsScene::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    dynamics_->removeCollisionObject(record.object.get());
    record.object.reset();
}

// Builds a new compound from the colliders placed in this body, and creates the Bullet body on the
// first call or gives the existing one the new shape. An existing body keeps its velocity, and its
// address stays valid for rigs.
void PhysicsScene::RebuildBody(int id) {
    BodyRecord& record = *bodies_[id];
    Rigidbody& rigidbody = *record.rigidbody;
    record.centerOfMass = rigidbody.centerOfMass;
    record.children.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        // Position in children equals the child index in the compound; Resolve and PushChildPoses
        // rely on this match.
        if (colliders_[i] && colliders_[i]->compound == id) record.children.push_back(static_cast<int>(i));
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.children.size()));
    const Pose bodyPose = ObjectPose(rigidbody.GetObject());
    const glm::quat inverse = glm::inverse(bodyPose.rotation);
    for (int child : record.children) {
        ColliderRecord& c = *colliders_[child];
        c.childTransform = ChildTransform(bodyPose, inverse, c, record.centerOfMass);
        c.syncedStamp = Transform::LatestChangeStamp();
        compound->addChildShape(c.childTransform, c.built.shape.get());
    }
    if (!record.body) {
        // A nonzero mass makes Bullet create a dynamic body instead of a static one.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserIndex(static_cast<int>(ProxyKind::Body));
        record.body->setUserIndex2(id);
        record.synced = bodyPose;
        record.syncedStamp = Transform::LatestChangeStamp();
        const btTransform start = ColliderTransform(bodyPose, record.centerOfMass);
        record.body->setWorldTransform(start);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms. Left at the origin, the first step would see a huge jump.
        record.body->setInterpolationWorldTransform(start);
        record.body->setLinearVelocity(ToBullet(rigidbody.pendingVelocity_));
        record.body->setAngularVelocity(ToBullet(rigidbody.pendingAngularVelocity_));
    } else {
        // Taken out before the swap, so that cached pairs and contacts made for the old shape go
        // with it; ReinsertBody adds it back.
        if (record.body->getBroadphaseHandle() != nullptr) dynamics_->removeRigidBody(record.body.get());
        record.body->setCollisionShape(compound.get());
        // The centre of mass may have moved under the object.
        const btTransform t = ColliderTransform(ObjectPose(rigidbody.GetObject()), record.centerOfMass);
        record.body->setWorldTransform(t);
        record.body->setInterpolationWorldTransform(t);
    }
    if (record.compound) retiredCompounds_.push_back(std::move(record.compound));
    record.compound = std::move(compound);
    record.compoundDirty = false;
    record.mass = -1.0f;  // mass properties follow the new shape
    record.info = {rigidbody.GetObject().Layer(), id, false, true, !rigidbody.isKinematic};
    ApplyBodySettings(record);
    // Comes after info and settings, because adding the body runs the pair filter and Bullet picks
    // its default collision group from the static and kinematic flags.
    ReinsertBody(record);
}

void PhysicsScene::ReinsertBody(BodyRecord& record) {
    btRigidBody& body = *record.body;
    if (body.getBroadphaseHandle() != nullptr) dynamics_->removeRigidBody(&body);
    dynamics_->addRigidBody(&body);
    if (record.rigidbody->isKinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced because a plain state change cannot leave DISABLE_DEACTIVATION: a body that used
        // to be kinematic would never sleep.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // Has to follow addRigidBody, which gives a dynamic body the world's gravity and would
    // overwrite a body that uses none.
    body.setGravity(record.rigidbody->useGravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

void PhysicsScene::ApplyBodySettings(BodyRecord& record) {
    // During RebuildBody the body is outside the world, so the handle check leaves the insertion
    // to the caller instead of doing it twice.
    if (BodySettings::Apply(record, ToBullet(gravity_)) && record.body->getBroadphaseHandle() != nullptr) {
        ReinsertBody(record);
    }
    const int layer = record.rigidbody->GetObject().Layer();
    if (layer != record.info.layer) {
        record.info.layer = layer;
        RefreshProxy(*record.body);
    }
}

// Passes two gates: the stamp avoids reading an unchanged transform, and the pose comparison
// ignores changes that left position and rotation alone, such as a rescale.
void PhysicsScene::PushBodyPose(BodyRecord& record) {
    const SceneObject& object = record.rigidbody->GetObject();
    if (object.GetTransform().WorldChangeStamp() <= record.syncedStamp) return;
    record.syncedStamp = Transform::LatestChangeStamp();
    ++stats_.posesRead;
    const Pose pose = ObjectPose(object);
    if (pose == record.synced) return;
    btRigidBody& body = *record.body;
    const btTransform t = ColliderTransform(pose, record.centerOfMass);
    body.setWorldTransform(t);
    if (!record.rigidbody->isKinematic) {
        // A teleport: no sweep from the old place, velocity kept.
        body.setInterpolationWorldTransform(t);
        body.activate(true);
    }
    // A kinematic body keeps its interpolation transform, so the step derives its velocity.
    if (body.getBroadphaseHandle() != nullptr) dynamics_->updateSingleAabb(&body);
    record.synced = pose;
}

void PhysicsScene::PushChildPoses(BodyRecord& record) {
    const SceneObject& bodyObject = record.rigidbody->GetObject();
    std::optional<Pose> bodyPose;  // found when first needed: most bodies have no child colliders
    for (std::size_t i = 0; i < record.children.size(); ++i) {
        ColliderRecord& c = *colliders_[record.children[i]];
        const SceneObject& object = c.collider->GetObject();
        if (&object == &bodyObject) continue;  // fixed relative to the body
        if (object.GetTransform().WorldChangeStamp() <= c.syncedStamp) continue;
        c.syncedStamp = Transform::LatestChangeStamp();
        ++stats_.posesRead;
        if (!bodyPose) bodyPose = ObjectPose(bodyObject);
        const btTransform t =
            ChildTransform(*bodyPose, glm::inverse(bodyPose->rotation), c, record.centerOfMass);
        // A child carried along by its body gets a newer stamp, yet its relative transform is the
        // same unless rounding differs, and then the compound needs no update.
        if (t == c.childTransform) continue;
        c.childTransform = t;
        // The last argument recomputes the compound's local bounds, which the body's world bounds
        // below are derived from.
        record.compound->updateChildTransform(static_cast<int>(i), t, true);
        if (record.body->getBroadphaseHandle() != nullptr) dynamics_->updateSingleAabb(record.body.get());
    }
}

void PhysicsScene::PushColliderPose(ColliderRecord& record) {
    const SceneObject& owner = record.collider->GetObject();
    if (owner.GetTransform().WorldChangeStamp() <= record.syncedStamp) return;
    record.syncedStamp = Transform::LatestChangeStamp();
    ++stats_.posesRead;
    const Pose pose = ObjectPose(owner);
    if (pose == record.synced) return;
    btCollisionObject& object = *record.object;
    object.setWorldTransform(OwnObjectTransform(record, pose));
    if (!record.moving && object.isStaticObject()) {
        // A static that moves becomes kinematic, so it wakes the bodies it pushes.
        BodySettings::SetKinematicFlags(object, true);
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Kept for the record's lifetime, so MakeOwnObject does not turn the collider back into a
    // static after a rebuild.
    record.moving = true;
    dynamics_->updateSingleAabb(&object);
    record.synced = pose;
}

// Bullet remakes the proxy, so the filter is asked again about overlaps it had already judged.
void PhysicsScene::RefreshProxy(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) dynamics_->refreshBroadphaseProxy(&object);
}

// Orders bodies so that parents are written before children; otherwise writing a parent would drag
// along a child already placed. Depths 2, 0 and 1 for ids 0, 1 and 2 give the order 1, 2, 0, and
// equal depths keep id order.
void PhysicsScene::SortWriteBackOrder() {
    writeOrder_.clear();
    for (std::size_t id = 0; id < bodies_.size(); ++id) {
        if (!bodies_[id]) continue;
        bodies_[id]->depth = Depth(bodies_[id]->rigidbody->GetObject());
        writeOrder_.push_back(static_cast<int>(id));
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [this](int a, int b) { return bodies_[a]->depth < bodies_[b]->depth; });
}

// ---------------------------------------------------------------- stepping

void PhysicsScene::Step(float seconds) {
    Sync();
    for (auto& record : bodies_) {
        if (!record) continue;
        // The solver overwrites velocities during the step; VelocityBeforeStep uses these copies.
        record->preLinear = record->body->getLinearVelocity();
        record->preAngular = record->body->getAngularVelocity();
        record->preCentre = record->body->getCenterOfMassPosition();
    }
    UpdateVehicles(seconds);
    // With zero substeps allowed, Bullet takes one step of exactly the given length and carries no
    // leftover time over to the next call.
    dynamics_->stepSimulation(seconds, 0, seconds);
    ++steps_;
    WriteBack();
    // Nothing but the write-back moved since the sync: every pose is in Bullet.
    syncedAt_ = Transform::LatestChangeStamp();
    for (auto& record : vehicles_) {
        if (record && record->rig) record->rig->RefreshWheelPoses();
    }
    contacts_.Gather(*this);
}

void PhysicsScene::UpdateVehicles(float seconds) {
    for (auto& record : vehicles_) {
        // A vehicle without a rigidbody in the scene has no rig and is skipped.
        if (!record || !record->rig) continue;
        record->controller->StepDrivetrain(seconds, *record->rig);
        record->rig->Update(seconds);
    }
}

void PhysicsScene::WriteBack() {
    for (int id : writeOrder_) {
        BodyRecord* record = bodies_[id].get();
        // A kinematic body is driven by its object, so its pose flows the other way.
        if (record == nullptr || record->rigidbody->isKinematic) continue;
        btRigidBody& body = *record->body;
        if (!body.isActive()) continue;
        if (record->constraints != 0) {
            // The factors wipe out velocity on locked axes: (3, 2, 1) with a linear factor of (1,
            // 0, 1) becomes (3, 0, 1).
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        }
        const btTransform& t = body.getWorldTransform();
        const glm::quat rotation = ToGlm(t.getRotation());
        // Undoes the centre of mass offset from ColliderTransform. Unrotated, a body at (0, 2, 0)
        // with centre of mass (0, 0.5, 0) puts its object at (0, 1.5, 0).
        const glm::vec3 position = ToGlm(t.getOrigin()) - rotation * record->centerOfMass;
        SceneObject& object = record->rigidbody->GetObject();
        object.GetTransform().SetPositionAndRotation(position, rotation);
        // Read back from the transform, because storing a pose under a parent can round it.
        // PushBodyPose compares against this value and would take a tiny difference for a
        // teleport.
        record->synced = ObjectPose(object);
        record->syncedStamp = Transform::LatestChangeStamp();
    }
}

// ---------------------------------------------------------------- settings

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBullet(gravity));  // bodies take it at the next sync
}

void PhysicsScene::SetLayerCollision(int layerA, int layerB, bool collide) {
    filter_->SetLayerCollision(layerA, layerB, collide);
    filterDirty_ = true;
}

bool PhysicsScene::CanLayersCollide(int layerA, int layerB) const {
    return filter_->CanLayersCollide(layerA, layerB);
}

// ---------------------------------------------------------------- lookups

btRigidBody* PhysicsScene::BodyOf(const Rigidbody& rigidbody) {
    if (rigidbody.physicsId_ < 0) return nullptr;
    if (structureDirty_ || !bodies_[rigidbody.physicsId_]->body) Sync();
    // Sync removes a rigidbody that is no longer active, which resets its id, so the id is checked
    // a second time.
    if (rigidbody.physicsId_ < 0) return nullptr;
    return bodies_[rigidbody.physicsId_]->body.get();
}

// Does not sync, so the result is null until a sync has built the rig, and for a vehicle without a
// body.
VehicleRig* PhysicsScene::RigOf(const VehicleController& vehicle) {
    if (vehicle.physicsId_ < 0) return nullptr;
    return vehicles_[vehicle.physicsId_]->rig.get();
}

ColliderRecord* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) {
    const int id = object->getUserIndex2();
    switch (static_cast<ProxyKind>(object->getUserIndex())) {
        case ProxyKind::Collider:
            return ColliderRecordAt(id);
        case ProxyKind::Body: {
            BodyRecord* body = BodyRecordAt(id);
            if (body == nullptr || body->children.empty()) return nullptr;
            // An index outside the children, such as -1, falls back to the body's first collider.
            if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) childIndex = 0;
            return ColliderRecordAt(body->children[childIndex]);
        }
        default:
            return nullptr;
    }
}

const ProxyInfo* PhysicsScene::InfoOf(const btCollisionObject* object) const {
    // The cast turns a negative index into a huge number, so the single upper bound check below
    // rejects it as well.
    const auto id = static_cast<std::size_t>(object->getUserIndex2());
    switch (static_cast<ProxyKind>(object->getUserIndex())) {
        case ProxyKind::Collider:
            return id < colliders_.size() && colliders_[id] ? &colliders_[id]->info : nullptr;
        case ProxyKind::Body:
            return id < bodies_.size() && bodies_[id] ? &bodies_[id]->info : nullptr;
        default:
            return nullptr;
    }
}

bool PhysicsScene::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const ProxyInfo* x = InfoOf(a);
    const ProxyInfo* y = InfoOf(b);
    // An object with no record here is let through, so the filter judges only pairs where both
    // sides are known.
    return x == nullptr || y == nullptr || filter_->ShouldPair(*x, *y);
}

bool PhysicsScene::CanTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    const ProxyInfo* x = InfoOf(a);
    const ProxyInfo* y = InfoOf(b);
    return x == nullptr || y == nullptr || filter_->CanTouch(*x, *y);
}

// Does not sync: a collider registered since the last sync has neither object nor compound and
// gives null. A compound child answers with its whole body.
const btCollisionObject* PhysicsScene::ObjectOf(const Collider& collider) const {
    if (collider.physicsId_ < 0) return nullptr;
    const ColliderRecord& record = *colliders_[collider.physicsId_];
    if (record.object) return record.object.get();
    if (record.compound >= 0 && bodies_[record.compound]) return bodies_[record.compound]->body.get();
    return nullptr;
}

// Read live from the object, so it can be ahead of the layer in the record's info, which changes
// at a sync.
int PhysicsScene::LayerOf(const ColliderRecord& record) const { return record.collider->GetObject().Layer(); }

// Velocity of a point on a rigid body as it was before the solver ran; anything but a body counts
// as still. With linear (1, 0, 0), angular (0, 0, 2) and a point 1 above the centre, the spin adds
// (-2, 0, 0), giving (-1, 0, 0).
btVector3 PhysicsScene::VelocityBeforeStep(const btCollisionObject* object, const btVector3& point) const {
    if (static_cast<ProxyKind>(object->getUserIndex()) != ProxyKind::Body) return {0, 0, 0};
    const auto id = static_cast<std::size_t>(object->getUserIndex2());
    if (id >= bodies_.size() || !bodies_[id]) return {0, 0, 0};
    const BodyRecord& record = *bodies_[id];
    return record.preLinear + record.preAngular.cross(point - record.preCentre);
}

}  // namespace engine
