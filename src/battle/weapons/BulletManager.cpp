/*
 * Hands out projectiles by template id, from a pool kept under a parent or as a fresh clone when
 * the template has no pooling. Pools are made on first use, and active bullets are listed
 * separately so they can be erased together.
 */
#include "battle/weapons/BulletManager.h"

#include "framework/core/ResManager.h"

namespace loam {

const Bullet* BulletManager::GetBulletPrefab(int id) {
    return ResManager::Instance().GetBullet<Bullet>(id);
}

GenericPool<Bullet> BulletManager::CreatePool(const Bullet& prefab, Object& parent) {
    return GenericPool<Bullet>::CreatePool(parent, prefab, prefab.CountPooling(), &Bullet::OnPoolInit);
}

BulletManager::Pool* BulletManager::FindPool(int id) {
    const auto found = m_KVBulletPooling.find(id);
    // A pool whose parent has died counts as absent, so InitBullet overwrites its entry.
    return found != m_KVBulletPooling.end() && found->second.parent ? &found->second : nullptr;
}

void BulletManager::InitBullet(int id, Object* parent) {
    const Bullet* prefab = GetBulletPrefab(id);
    if (prefab && prefab->UsePooling() && parent && !FindPool(id))
        m_KVBulletPooling[id] = {parent, CreatePool(*prefab, *parent)};
}

Bullet* BulletManager::GetBullet(int id, Object* parent) {
    if (const Bullet* prefab = GetBulletPrefab(id); prefab && !prefab->UsePooling()) return &Clone(*prefab);
    InitBullet(id, parent);
    Pool* pool = FindPool(id);
    Bullet* bullet = pool ? pool->bullets.Get().Get() : nullptr;
    // The pool may return a bullet still in flight, so its old state is cleared before the caller
    // arms it.
    return bullet ? &bullet->ClearParams() : nullptr;
}

void BulletManager::ClearPooling() {
    for (auto& [id, pool] : std::exchange(m_KVBulletPooling, {})) pool.bullets.Clear();
}

void BulletManager::EraseActiveBullets() {
    // Walks a copy, newest first, so that a removal from the list during Erase cannot upset the
    // loop.
    for (Bullet* bullet : std::vector(m_ActiveBulletList.rbegin(), m_ActiveBulletList.rend()))
        if (bullet && bullet->IsActiveAndEnabled()) bullet->Erase();
}

}  // namespace loam
