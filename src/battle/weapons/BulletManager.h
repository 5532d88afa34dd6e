// The pools of projectiles, one for each template that asks for one. A pool that has died with its parent is made
// anew when it is next needed.
#pragma once

#include <map>
#include <vector>

#include "battle/weapons/Bullet.h"
#include "framework/core/Singleton.h"
#include "framework/util/GenericPool.h"

namespace loam {

class BulletManager : public SingletonBase<BulletManager> {
public:
    static const Bullet* GetBulletPrefab(int id);
    static GenericPool<Bullet> CreatePool(const Bullet& prefab, Object& parent);

    // Prepares the pool, so that the first shot makes nothing. Without a parent there is no pool.
    void InitBullet(int id, Object* parent);
    // The pool's next projectile, even if it is still in flight, or a new one when the template has no pool. Null for
    // an id without a template.
    Bullet* GetBullet(int id, Object* parent);
    void ClearPooling();

    void AddShotBullet(Bullet& bullet) { m_ActiveBulletList.emplace_back(&bullet); }
    void RemoveShotBullet(Bullet& bullet) { std::erase(m_ActiveBulletList, &bullet); }
    void EraseActiveBullets();

private:
    struct Pool {
        Handle<Object> parent;
        GenericPool<Bullet> bullets;
    };

    Pool* FindPool(int id);

    std::map<int, Pool> m_KVBulletPooling;
    std::vector<Handle<Bullet>> m_ActiveBulletList;
};

}  // namespace loam
