// The registry of sprites, object templates, clips and event scripts. Its first use reads every deck, so later
// look-ups never touch the disk. A look-up gives nothing when the key or the whole deck is missing.
//
// A deck of templates is a resource folder with one file for each template, named after its id. The getters take the
// type of the component at the template's root, which belongs to the battle.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "framework/core/Singleton.h"

namespace loam {

class ResManager : public SingletonBase<ResManager> {
public:
    enum class Deck { Units, Heroes, Guards, Enemies, CharaAIs, Bullets, Equipments, Areas, Count };

    static std::string_view FolderOf(Deck deck);

    bool IsReady() const { return m_IsReady; }

    const Sprite* GetSysImage(std::string_view key) const;
    const Sprite* GetCoinIcon() const { return GetSysImage("coin_s"); }
    const Sprite* GetDropItemIcon() const { return GetSysImage("drop_item"); }
    const Sprite* GetGimmickIcon(int gimmickId) const;
    const Sprite* GetGimmickSmallIcon(int gimmickId) const;
    const Sprite* GetCharaRarity(int rarity) const;
    const Sprite* GetCharaKindIcon(int kind) const;
    const Sprite* GetItemIcon(std::string_view key) const;
    const Sprite* GetItemIcon(int itemId) const;
    const Sprite* GetGoldItemIcon() const { return GetItemIcon("item_gold"); }
    const Sprite* GetGemItemIcon() const { return GetItemIcon("item_gem"); }
    const Sprite* GetSkillIcon(std::string_view key) const;
    const Sprite* GetHeroIcon(std::string_view key) const;
    const Sprite* GetCharacterIcon(std::string_view key) const;
    const Sprite* GetAreaThumbnail(std::string_view key) const;
    const Sprite* GetAreaThumbnail(int areaId) const;

    // clang-format off
    template <class T> const T* GetUnitPrefab(int prefabId) const { return Get<T>(Deck::Units, prefabId); }
    template <class T> const T* GetHeroPrefab(int prefabId) const { return Get<T>(Deck::Heroes, prefabId); }
    template <class T> const T* GetGuardPrefab(int prefabId) const { return Get<T>(Deck::Guards, prefabId); }
    template <class T> const T* GetEnemyPrefab(int prefabId) const { return Get<T>(Deck::Enemies, prefabId); }
    template <class T> const T* GetCharaAI(int prefabId) const { return Get<T>(Deck::CharaAIs, prefabId); }
    template <class T> const T* GetBullet(int prefabId) const { return Get<T>(Deck::Bullets, prefabId); }
    template <class T> const T* GetEquipment(int prefabId) const { return Get<T>(Deck::Equipments, prefabId); }
    template <class T> const T* GetAreaStageField(int prefabId) const { return Get<T>(Deck::Areas, prefabId); }
    // clang-format on
    const std::map<int, Handle<Object>>& Prefabs(Deck deck) const { return m_Prefabs[static_cast<size_t>(deck)]; }

    // "<set>/<state>".
    const AnimationClip* GetCharaAnim(std::string_view key) const { return AnimationClip::Find(key); }
    std::optional<std::string> GetEventScript(int scriptId) const;

private:
    void OnInit() override;

    template <class T>
    const T* Get(Deck deck, int prefabId) const {
        const auto found = Prefabs(deck).find(prefabId);
        return found == Prefabs(deck).end() ? nullptr : found->second->template Get<T>();
    }

    bool m_IsReady = false;
    std::array<std::map<int, Handle<Object>>, static_cast<size_t>(Deck::Count)> m_Prefabs;
    std::map<int, std::string> m_EventScripts;
};

}  // namespace loam
