#include "platform/physics/broadphase.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Below this many leaves a subtree is paired up by Bullet's closest-pairs search, whose cost grows
// with the cube of the count; above it, the leaves are split at the middle of their bounds.
constexpr int kPairUpBelow = 8;
// The standing tree is rebuilt once this share of its leaves (and at least kTidyAtLeast) joined it
// one by one since the last rebuild: insertion in a row along the track makes a chain of them.
constexpr int kTidyShare = 8;
constexpr int kTidyAtLeast = 32;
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
}

void Broadphase::RemoveFixed(btCollisionObject& object, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    // What removeCollisionObject does, without its search of the world's list of objects.
    getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher);
    destroyProxy(proxy, dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void Broadphase::Tidy() {
    btDbvt& standing = m_sets[FIXED_SET];
    if (addedSinceTidy < kTidyAtLeast || addedSinceTidy * kTidyShare < standing.m_leaves) return;
    addedSinceTidy = 0;
    standing.optimizeTopDown(kPairUpBelow);
}

}  // namespace engine
