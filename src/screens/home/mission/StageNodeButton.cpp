/*
 * Gives a node the icon, base and marks of its stage, pulses a ring around it and words its hint.
 * SetStage sorts the stage into its kind and stores the result, which GetHintText relies on, so it
 * must come first. SetFocus works apart from both and can be called again at will.
 */
#include "screens/home/mission/StageNodeButton.h"

#include "framework/core/AppRes.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "gamestate/info/ResultInfo.h"

namespace loam {
namespace {

constexpr std::string_view KeyNormal = "ico_arena", KeyBoss = "ico_dungeon", KeyGimmick = "ico_quest";

}  // namespace

LOAM_REGISTER(StageNodeButton);

void StageNodeButton::SetStage(const DBTStage& stage, const AreaInfo& areaInfo) {
    m_Stage = stage;
    imgChecked->GetObject().SetActive(stage.stars > 0);

    const auto mStage = areaInfo.GetAreaStage(stage.stage_id);
    m_IsBossStage = mStage && mStage->IsBossStage();
    m_IsEliteStage = mStage && mStage->IsEliteStage();
    const bool isMighty = m_IsBossStage || m_IsEliteStage;
    // Boss and elite outrank gimmick: a stage that is both boss and gimmick gets the boss icon and
    // the hint to beat it.
    m_IsGimmickStage = mStage && !isMighty && mStage->IsGimmickStage();
    // Without a record for the stage all three flags are false, and the icon and base stay as they
    // were.
    if (!mStage) return;

    m_Icon->SetSprite(ResManager::Instance().GetSysImage(isMighty           ? KeyBoss
                                                         : m_IsGimmickStage ? KeyGimmick
                                                                            : KeyNormal));
    if (isMighty) imgBase->SetSprite(m_IsBossStage ? m_SpriteBoss : m_SpriteElite);
    if (m_IsGimmickStage) imgBase->SetSprite(m_SpriteGimmick);
}

void StageNodeButton::SetFocus(bool isFocus) {
    Object& ring = imgFocus->GetObject();
    ring.SetActive(isFocus);
    // An earlier pulse may have left the ring in mid-swing, and the new one swings between the
    // size it starts from and FocusPulseScale.
    ring.SetLocalScale(Vec3(1));
    m_Pulse.Kill();
    const GameSettings& settings = GameSettings::InstanceOrDefault();
    if (isFocus)
        m_Pulse = TweenScale(ring, Vec3(settings.FocusPulseScale), settings.TimeFocusPulse)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(Forever, LoopType::Yoyo)
                      .Unscaled();
}

std::string StageNodeButton::GetHintText() const {
    using AppRes::Str;
    if (m_Stage.stars > 0) return AppRes::ToTextNoBreak(Str::cap_result) + ":" + ResultInfo::GetStarText(m_Stage.stars);
    std::string text = AppRes::ToText(m_IsGimmickStage ? Str::mission_order_collect : Str::mission_order_beat);
    if (m_IsBossStage || m_IsEliteStage) text += "\n" + AppRes::ToText(Str::hint_elite_alert);
    return text;
}

}  // namespace loam
