// From the board's skill points to an offer, and from the chosen skill to what it acts on.
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/control/SkillMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "framework/util/Saturate.h"
#include "gamestate/status/Hero.h"

namespace loam {

int GameMaster::SkillPointNow() const {
    return m_SkillMaster ? m_SkillMaster->SkillPointNow() : 0;
}

void GameMaster::OnEarnSkillPoint(const Vec3& position, int skillPoint) {
    if (!m_SkillMaster) return;
    // The gauge moves and is announced even after the game is over; what stops then is the offer.
    const bool isFull = m_SkillMaster->OnGetSkillPoint(skillPoint, [&](int now) { onGetSkillPoint(position, now); });
    if (!isFull || IsOver()) return;
    // Offers are counted, not flagged, because the gauge can fill again while one is open or a
    // lesson runs.
    ++m_Play.waitingOffers;
    if (m_PuzzleField) m_PuzzleField->CancelGame();
    OnFullChargeSkill();
}

// Raises a waiting offer, if this is a time for one.
void GameMaster::OnFullChargeSkill() {
    // A refused offer stays counted. ApplySkill and the end of a lesson call this again, so it
    // comes up once the obstacle is gone.
    if (!IsReserveSkillCharge() || m_Play.isOfferOpen || m_Play.runningLessons > 0 || IsOver() || !GetHero()) return;
    // The count is spent even when there is nothing to offer, so an empty pick isn't tried again
    // for the same charge.
    --m_Play.waitingOffers;
    const std::vector<SkillInfo> offers = m_SkillMaster->PickupSkills();
    if (offers.empty()) return;
    m_Play.isOfferOpen = true;
    onSelectSkill(offers);
}

// Closes the open offer. A skillInfo without mSkill closes it with no effect.
void GameMaster::ApplySkill(const SkillInfo& skillInfo) {
    if (!m_SkillMaster) return;
    if (skillInfo.mSkill) {
        m_SkillMaster->UseSkill(skillInfo);
        CarryOutSkill(skillInfo);
    }
    // The order matters: TryLesson would hold the lesson again while the offer counts as open, and
    // a lesson that starts here keeps the next offer waiting.
    m_Play.isOfferOpen = false;
    TellHeldLesson();
    OnFullChargeSkill();
}

void GameMaster::CarryOutSkill(const SkillInfo& skillInfo) {
    const RowPtr<DBMSkill>& skill = skillInfo.mSkill;
    // Stays null when the skill names neither the hero nor a member of the party. The skills that
    // need an owner then do nothing.
    std::shared_ptr<AllyStatus> owner;
    if (skillInfo.IsHeroSkill())
        owner = m_HeroStatus;
    else if (skillInfo.mCharaSkill)
        owner = CharaIdToMainMember(skillInfo.mCharaSkill->character_id);

    using enum DBMSkill::SkillType;
    switch (skill->skillType()) {
        case UnitRankUp:
            if (m_PuzzleField) m_PuzzleField->RankupWeaponBlocks(CharaKindToBlockType(skillInfo.characterKind));
            break;
        case RandomRankUp:
            if (m_PuzzleField) m_PuzzleField->RandomUnitRankUp(skill->ival1);
            break;
        case HeroCureLife:
        case HeroDefUp:
            if (m_HeroStatus) m_HeroStatus->ApplySkill(skill);
            break;
        case EnemySlowMove:
        case EnemyDefDown: m_EnemyMaster->ApplySkill(skill); break;
        case PhysDamage:
        case MagiDamage: m_SkillMaster->ApplySkill(skill, owner); break;
        case EarnGold:
            // The gain is reckoned from the gold dropped so far, so without gold the skill changes
            // nothing and sends no event.
            if (DropGold() > 0) AddDropGold(Vec3(0), PercentOf(DropGold(), skill->percent()));
            break;
        case DamagePlus:
        case CoolTimeDown:
        case AttackDebuff:
        case DeathAttack:
        case DamageOverTime:
        case ComboAttack:
        case MultiShot:
            if (owner) owner->ApplySkill(skill);
            break;
    }
}

}  // namespace loam
