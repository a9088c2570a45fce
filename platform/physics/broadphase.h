// Broadphase: Bullet's tree broadphase, taught to hold objects that do not move apart from the ones
// that do.
//
// Bullet keeps two trees of bounding boxes: one of what moves and one of what has stood still for a
// while, and it moves an object from the first to the second once it has not moved for two steps.
// Every object it is given starts in the tree of moving objects, and the second tree is built one
// insertion at a time, so a level's thousands of standing pieces, added in a row along the track,
// would first crowd the moving tree and then make the other one a long chain that every query walks
// down. Here the objects that stand still from the start (static colliders, frozen bodies) go
// straight into the standing tree, which is rebuilt evenly when many were added since it last was.
// They never join the collision world's list of objects either, which Bullet walks whole each step
// (its islands, its bounds): only what may move is there. Moving one of them (setting its bounds) takes
// it into the moving tree, as Bullet does for any object; removal goes through RemoveFixed.
//
// A third tree holds the strays: dynamic bodies of a layer that does not collide with itself (thrown
// soap pieces). Bullet pairs its moving tree with itself every step, and a cloud of thrown pieces,
// all overlapping and none colliding, made that the largest part of finding pairs; the strays are
// paired with the moving tree and the standing one, never among themselves.
//
// A fourth tree holds the strays in free flight (see PhysicsWorld::Fly): nothing they collide with is
// near them, so they are paired with nothing, and the world moves them itself. Queries (bounds, rays,
// trigger tests) see all four trees.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

class Broadphase : public btDbvtBroadphase {
  public:
    Broadphase();

    /// Gives `object` (not in any collision world) a place in the tree of standing objects, with the
    /// bounds of its shape where it stands, colliding with everything (as addCollisionObject would).
    void AddFixed(btCollisionObject& object, btDispatcher* dispatcher);
    /// Takes an object given to AddFixed out again, with every pair it is in.
    void RemoveFixed(btCollisionObject& object, btDispatcher* dispatcher);
    /// Rebuilds the standing tree evenly if many objects joined it one by one since it last was.
    void Tidy();
    /// Objects in the tree of strays.
    int StrayCount() const { return strays.m_leaves; }
    /// Objects in the tree of strays in free flight.
    int FlyingCount() const { return flyers.m_leaves; }
    /// Whether an object in the broadphase is a stray (in free flight or not).
    static bool IsStray(const btCollisionObject& object);
    /// aabbTest in one part of the broadphase: Bullet's moving tree, the standing tree.
    void AabbTestMoving(const btVector3& aabbMin, const btVector3& aabbMax,
                        btBroadphaseAabbCallback& callback);
    void AabbTestStanding(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback);
    /// Calls `visit` with each proxy of Bullet's moving tree.
    template <class Visit>
    void ForEachMoving(Visit&& visit) const {
        for (int stage = 0; stage < STAGECOUNT; ++stage)
            for (const btDbvtProxy* p = m_stageRoots[stage]; p != nullptr; p = p->links[1])
                visit(*p);
    }
    /// aabbTest among everything but the strays in free flight (which are awake already).
    void AabbTestButFlying(const btVector3& aabbMin, const btVector3& aabbMax,
                           btBroadphaseAabbCallback& callback);
    /// Moves on whenever an object joins the standing tree (AddFixed, or Bullet moving one there once
    /// it has stood still): a box that met no standing object at one version meets none as long as it
    /// stays the same.
    uint64_t StandingVersion() const { return standingVersion; }
    /// Moves a stray into the tree of free flight, taking away every pair it is in.
    void Lift(btCollisionObject& object, btDispatcher* dispatcher);
    /// Moves a stray in free flight back among the strays; its pairs are found at the next step.
    void Land(btCollisionObject& object);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

  private:
    // A proxy's stage while it is a stray: past Bullet's own (its moving stages and STAGECOUNT).
    static constexpr int kStray = STAGECOUNT + 1;
    // A proxy's stage while it is a stray in free flight.
    static constexpr int kFlying = STAGECOUNT + 2;
    // Whether a new object is a stray (see the file comment).
    static bool IsStray(const void* userPtr);

    int addedSinceTidy = 0;
    uint64_t standingVersion = 1;
    btDbvt strays;
    btDbvt flyers;
    btAlignedObjectArray<const btDbvtNode*> rayStack;
};

}  // namespace engine
