// A party member on the field. Its attack, defence and cloth colour follow its block's rank, and after a fall it gets
// up by itself.
#pragma once

#include "battle/chara/FighterAction.h"

namespace loam {

class Member;

class GuardAction : public AllyAction {
public:
    // What each rank after the first adds to attack and defence.
    static constexpr int RankStatePercent = 20;
    static constexpr float TimeRecoverInterval = 5;

    const std::shared_ptr<Member>& member() const { return m_Member; }
    void SetMember(std::shared_ptr<Member> member);
    int unitRank() const { return m_UnitRank; }
    void SetRank(int rank);
    void SetRankColor(int rank, int kind);
    int GetStateWithRank(int baseStat) const;

    std::shared_ptr<const ICharacterStatus> charaStatus() const override;
    float AttackRange() const override { return m_Member ? AllyAction::AttackRange() : 0; }
    float ShootRange() const override { return m_Member ? AllyAction::ShootRange() : 0; }
    float SearchRange() const override { return m_Member ? AllyAction::SearchRange() : 0; }
    float DamageBuffRate() const override;
    float CoolTimeScale() const override;
    void OnUpdate(float deltaTime) override;

private:
    const AllyStatus* allyStatus() const override;
    void InitializeByStatus() override;
    int ScaleStat(int baseStat) const override { return GetStateWithRank(baseStat); }
    void OnDown() override { m_TimeRecover = TimeRecoverInterval; }

    std::shared_ptr<Member> m_Member;
    int m_UnitRank = 1;
    float m_TimeRecover = 0;
};

}  // namespace loam
