/*
 * Swaps the scenery of a stage, and runs the loot box's door and effects at home and the figures'
 * shading and grid layout in battle. The home stage skips an animator or effect that is not set.
 * The battle stage shares its shading through global shader values, written at the start and
 * zeroed when it is destroyed.
 */
#include "battle/stage/StageRoots.h"

#include "engine/render/Material.h"
#include "framework/core/AppAudio.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(HomeStage);
LOAM_REGISTER(PlayStage);

namespace {
constexpr float TimeDoorFade = 0.1f;
// What the figures' shader reads; the main camera outlives the scene, so the battle unsets them when it ends.
constexpr std::string_view FigureShade = "_FigureShade", FigureShadeDepth = "_FigureShadeDepth";
}  // namespace

void BaseStage::LoadStageField(int prefabId) {
    // The old scenery goes before the new one is looked up, so an id that finds nothing leaves the
    // stage without one.
    if (m_StageField) m_StageField->GetObject().Destroy();
    if (const auto* source = ResManager::Instance().GetAreaStageField<StageField>(prefabId))
        m_StageField = &Place(*source, Vec3(0));
}

void HomeStage::Started() {
    if (m_EffHalo) m_EffHalo->Stop();
    if (m_EffConfetti) m_EffConfetti->Stop();
}

void HomeStage::OpenLootBoxDoor() {
    AppRes::Play(AppRes::Sound::Chest);
    if (m_LootBoxDoorAnimator) m_LootBoxDoorAnimator->PlayIfFade("Open", TimeDoorFade);
}

void HomeStage::CloseLootBoxDoor() {
    if (m_LootBoxDoorAnimator) m_LootBoxDoorAnimator->PlayIfFade("Close", TimeDoorFade);
}

void HomeStage::StartLootBoxEffects() {
    if (m_EffHalo) m_EffHalo->Play();
    if (m_EffConfetti) m_EffConfetti->Play();
}

void HomeStage::StopLootBoxEffects() {
    if (m_EffHalo) m_EffHalo->Stop();
}

void PlayStage::Started() {
    // Depths from 10 to 30 give 1/20 = 0.05; an empty or reversed range gives 0 instead of a
    // division by zero or a negative rate.
    const float span = m_FigureShadeDepth.y - m_FigureShadeDepth.x;
    ShaderGlobals::Set(FigureShade, m_FigureShade.ToVec());
    ShaderGlobals::Set(FigureShadeDepth, Vec4(m_FigureShadeDepth.x, span > 0 ? 1 / span : 0, 0, 0));
}

void PlayStage::Destroyed() {
    ShaderGlobals::Set(FigureShade, Vec4(0));
    ShaderGlobals::Set(FigureShadeDepth, Vec4(0));
}

Vec3 PlayStage::GridPosToBasePos(Vec2i cell) const {
    const Vec2 at = cell;
    // Each axis is skewed by the other: with a scale of 1.5 and a shift of 0.25 for X, cell (2, 1)
    // lies 3 + 0.25 = 3.25 along X from the origin.
    return m_BaseOrigin +
           Vec3(m_BaseScale.x * at.x + m_BaseXZShift.x * at.y, 0, m_BaseScale.z * at.y + m_BaseXZShift.y * at.x);
}

}  // namespace loam
