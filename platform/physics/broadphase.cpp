#include "platform/physics/broadphase.h"

#include <algorithm>
#include <new>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/physics.h"

namespace engine {

namespace {
// Below this many leaves a subtree is paired up by Bullet's closest-pairs search, whose cost grows
// with the cube of the count; above it, the leaves are split at the middle of their bounds.
constexpr int kPairUpBelow = 8;
// The standing tree is rebuilt once this share of its leaves (and at least kTidyAtLeast) joined it
// one by one since the last rebuild: insertion in a row along the track makes a chain of them.
constexpr int kTidyShare = 8;
constexpr int kTidyAtLeast = 32;
// How much further ahead a stray's leaf reaches than a leaf of Bullet's moving tree. A thrown piece
// falls and spins, so its box leaves a close-fitting leaf nearly every step, and moving a leaf in
// the tree is most of what its bounds cost; a roomier leaf meets more boxes it does not touch, but
// such a pair costs little (the step's contact search passes over two boxes whose own bounds do not
// meet). Measured on level 7's run: 2 to 6 times save about the same, 3 the most.
constexpr float kStrayReach = 3.0f;
// A stray in free flight is paired with nothing, so a roomier leaf only costs the queries that meet it:
// its leaf reaches as far ahead as it flies in this many seconds, along its velocity (its fall bends
// the way but slowly). Measured on level 7's run: 0.2 s, 0.35 s and 0.6 s save 1.6, 2.5 and 2.8 M
// against a reach of its size; the longer ones make the trigger tests meet more pieces.
constexpr float kFlyingAhead = 0.35f;
}  // namespace

Broadphase::Broadphase() {
    // The standing tree is kept even by Tidy; Bullet's own upkeep of it (a share of its leaves
    // reinserted every step for a hundred steps after any object comes to rest) would cost every step
    // in proportion to the whole level.
    m_fupdates = 0;
}

void Broadphase::AddFixed(btCollisionObject& object, btDispatcher* dispatcher) {
    (void)dispatcher;  // nothing is paired until the next step's pass over the trees
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    void* place = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    auto* proxy = new (place) btDbvtProxy(min, max, &object, -1, -1);
    proxy->m_uniqueId = ++m_gid;
    proxy->stage = STAGECOUNT;  // Bullet's mark of the standing tree
    proxy->leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(min, max), proxy);
    // Bullet's list of the standing tree's proxies, newest first.
    btDbvtProxy*& first = m_stageRoots[STAGECOUNT];
    proxy->links[0] = nullptr;
    proxy->links[1] = first;
    if (first != nullptr) first->links[0] = proxy;
    first = proxy;
    object.setBroadphaseHandle(proxy);
    ++addedSinceTidy;
    ++standingVersion;
}

void Broadphase::RemoveFixed(btCollisionObject& object, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    // What removeCollisionObject does, without its search of the world's list of objects, and without
    // its first pass over every pair: taking the pairs away (in destroyProxy) frees their contacts.
    destroyProxy(proxy, dispatcher);
    object.setBroadphaseHandle(nullptr);
}

// ---- Strays ----

namespace {

// Hands the proxies a tree query meets to a callback of Bullet's.
class ToCallback : public btDbvt::ICollide {
  public:
    explicit ToCallback(btBroadphaseAabbCallback& callback) : callback(&callback) {}
    void Process(const btDbvtNode* leaf) override {
        callback->process(static_cast<btBroadphaseProxy*>(leaf->data));
    }

  private:
    btBroadphaseAabbCallback* callback;
};

// Lists every pair of overlapping leaves of two trees as a pair of proxies.
class ToPairs : public btDbvt::ICollide {
  public:
    explicit ToPairs(btDbvtBroadphase& broadphase) : broadphase(&broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        broadphase->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                    static_cast<btDbvtProxy*>(b->data));
        ++broadphase->m_newpairs;  // so that the next clean-up looks at least this far
    }

  private:
    btDbvtBroadphase* broadphase;
};

// Takes a proxy out of one of Bullet's lists of proxies by stage (doubly linked: links[0] before it).
void Unlink(btDbvtProxy* proxy, btDbvtProxy*& first) {
    if (proxy->links[0] != nullptr)
        proxy->links[0]->links[1] = proxy->links[1];
    else
        first = proxy->links[1];
    if (proxy->links[1] != nullptr) proxy->links[1]->links[0] = proxy->links[0];
    proxy->links[0] = proxy->links[1] = nullptr;
}

}  // namespace

bool Broadphase::IsStray(const void* userPtr) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (object == nullptr || object->getInternalType() != btCollisionObject::CO_RIGID_BODY) return false;
    if (object->isStaticOrKinematicObject() || !object->hasContactResponse()) return false;
    const int layer = object->getUserIndex();
    return Physics::GetIgnoreLayerCollision(layer, layer);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (!IsStray(userPtr)) return proxy;
    // From Bullet's moving tree (nothing is paired before the next step's pass) into the strays'.
    m_sets[DYNAMIC_SET].remove(proxy->leaf);
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->leaf = strays.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    proxy->stage = kStray;
    return proxy;
}

bool Broadphase::IsStray(const btCollisionObject& object) {
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    return proxy != nullptr && (proxy->stage == kStray || proxy->stage == kFlying);
}

void Broadphase::Lift(btCollisionObject& object, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (proxy == nullptr || proxy->stage != kStray) return;
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    strays.remove(proxy->leaf);
    proxy->leaf = flyers.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    proxy->stage = kFlying;
}

void Broadphase::Land(btCollisionObject& object) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (proxy == nullptr || proxy->stage != kFlying) return;
    flyers.remove(proxy->leaf);
    proxy->leaf = strays.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    proxy->stage = kStray;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage != kStray && proxy->stage != kFlying) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    (proxy->stage == kStray ? strays : flyers).remove(proxy->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->~btDbvtProxy();
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage != kStray && proxy->stage != kFlying) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    btDbvt& tree = proxy->stage == kStray ? strays : flyers;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = true;
    if (Intersect(proxy->leaf->volume, box)) {
        // As for Bullet's moving tree, the leaf reaches ahead along the way it moves, and is left alone
        // while it still holds the new box; but kStrayReach times as far (kFlyingAhead for a stray in
        // free flight), so it moves in the tree less often (see there).
        btVector3 ahead;
        const auto* body = btRigidBody::upcast(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (proxy->stage == kFlying && body != nullptr) {
            ahead = body->getLinearVelocity() * kFlyingAhead;
        } else {
            ahead = (proxy->m_aabbMax - proxy->m_aabbMin) * (0.5f * kStrayReach * m_prediction);
            const btVector3 way = aabbMin - proxy->m_aabbMin;
            for (int i = 0; i < 3; ++i)
                if (way[i] < 0) ahead[i] = -ahead[i];
        }
        moved = tree.update(proxy->leaf, box, ahead, gDbvtMargin);
    } else {
        tree.update(proxy->leaf, box);  // a jump: no reach ahead
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (moved) m_needcleanup = true;
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Bullet moves objects that stood still for a while into the standing tree here (and takes none out).
    const int standing = m_sets[FIXED_SET].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (m_sets[FIXED_SET].m_leaves > standing) ++standingVersion;
    if (strays.m_root == nullptr) return;
    strays.optimizeIncremental(1 + (strays.m_leaves * m_dupdates) / 100);
    ToPairs pairs(*this);
    strays.collideTTpersistentStack(strays.m_root, m_sets[DYNAMIC_SET].m_root, pairs);
    strays.collideTTpersistentStack(strays.m_root, m_sets[FIXED_SET].m_root, pairs);
}

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                         btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    ToCallback hits(rayCallback);
    for (btDbvt* tree : {&strays, &flyers})
        tree->rayTestInternal(tree->m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                              rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack,
                              hits);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    ToCallback hits(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    strays.collideTV(strays.m_root, box, hits);
    flyers.collideTV(flyers.m_root, box, hits);
}

void Broadphase::AabbTestMoving(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    ToCallback hits(callback);
    m_sets[DYNAMIC_SET].collideTV(m_sets[DYNAMIC_SET].m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), hits);
}

void Broadphase::AabbTestStanding(const btVector3& aabbMin, const btVector3& aabbMax,
                                  btBroadphaseAabbCallback& callback) {
    ToCallback hits(callback);
    m_sets[FIXED_SET].collideTV(m_sets[FIXED_SET].m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), hits);
}

void Broadphase::AabbTestButFlying(const btVector3& aabbMin, const btVector3& aabbMax,
                                   btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    ToCallback hits(callback);
    strays.collideTV(strays.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), hits);
}

void Broadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    for (const btDbvt* tree : {&strays, &flyers}) {
        if (tree->m_root == nullptr) continue;
        aabbMin.setMin(tree->m_root->volume.Mins());
        aabbMax.setMax(tree->m_root->volume.Maxs());
    }
}

void Broadphase::resetPool(btDispatcher* dispatcher) {
    if (strays.m_leaves == 0 && flyers.m_leaves == 0)
        btDbvtBroadphase::resetPool(dispatcher);  // it starts afresh only when empty
}

// ---- Upkeep ----

void Broadphase::Tidy() {
    btDbvt& standing = m_sets[FIXED_SET];
    if (addedSinceTidy < kTidyAtLeast || addedSinceTidy * kTidyShare < standing.m_leaves) return;
    addedSinceTidy = 0;
    standing.optimizeTopDown(kPairUpBelow);
}

}  // namespace engine
