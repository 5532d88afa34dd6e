// The skills of one battle: the gauge, what can still be offered, and the periodic attacks that have been chosen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gamestate/info/SkillInfo.h"

namespace loam {

class GameMaster;
class ICharacterStatus;

class SkillMaster {
public:
    static constexpr int SkillGaugeMax = 100, MaxPickupSkills = 3;
    // Periodic attacks reach this far from the world's origin.
    static constexpr float RangeBattleField = 6;

    SkillMaster(std::vector<SkillInfo> skills, std::vector<SkillInfo> complementSkills)
        : m_SkillCache(std::move(skills)), m_SkillComplements(std::move(complementSkills)) {}

    int SkillPointNow() const { return m_SkillPointNow; }
    // Reports the gauge after the gain. True when that has filled it, which empties it.
    bool OnGetSkillPoint(int skillPoint, const std::function<void(int)>& onGet);

    // Three offers, which repeat only when there are too few even with the complements; none without skills in play
    // or without complements.
    std::vector<SkillInfo> PickupSkills();
    void UseSkill(const SkillInfo& skill);

    // Adds a periodic attack. Its first volley comes with the next update.
    void ApplySkill(RowPtr<DBMSkill> skill, std::shared_ptr<ICharacterStatus> charaStatus);
    void OnUpdate(float deltaTime);

private:
    struct SkillAttack {
        // True when a volley is due.
        bool OnUpdate(float deltaTime);
        void Fire(const GameMaster& master) const;

        RowPtr<DBMSkill> skill;
        std::shared_ptr<ICharacterStatus> charaStatus;
        float restTime = 0;
    };

    std::vector<SkillInfo> m_SkillCache, m_SkillComplements;
    std::vector<SkillAttack> m_SkillAttacks;
    int m_SkillPointNow = 0;
};

}  // namespace loam
