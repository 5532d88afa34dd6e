/*
 * Handles a board unit's looks and pose, and passes its activation on to the GameMaster. Create
 * clones the prefab, and Init then ties the copy to its block and brings the pivot to rest. Fades
 * act on the unit's renderer, while lifting moves only the pivot, so the unit's own position stays
 * as it was.
 */
#include "battle/units/UnitAction.h"

#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleBlock.h"
#include "framework/core/ResManager.h"

namespace loam {

UnitAction* UnitAction::Create(int prefabId, Object* parent) {
    const auto* source = ResManager::Instance().GetUnitPrefab<UnitAction>(prefabId);
    // An id without a prefab gives null, which callers must expect.
    if (!source) return nullptr;
    UnitAction& unit = Clone(*source, parent);
    unit.GetObject().SetLocalPosition(Vec3(0));
    return &unit;
}

PuzzleBlock* UnitAction::GetPuzzleBlock() const {
    return m_PuzzleBlock;
}

void UnitAction::SetUnitLayer(Layer layer) {
    for (Object* object : GetObject().Tree()) object->SetLayer(layer);
}

void UnitAction::Init(PuzzleBlock& block) {
    m_PuzzleBlock = &block;
    if (m_UnitRenderer) m_UnitRenderer->OnInit();
    RestPivot();
}

void UnitAction::Show(float duration) {
    if (!m_UnitRenderer) return;
    const auto setAlpha = [renderer = m_UnitRenderer.Get()](float alpha) { renderer->SetAlphaBlend(alpha); };
    m_UnitRenderer->SetVisible(true);
    // Set at once, so the unit does not flash at its former alpha before the fade begins.
    setAlpha(0);
    // Two fades at once would both write the alpha.
    m_SeqFade.Kill();
    m_SeqFade = TweenValue(*m_UnitRenderer, 0.f, 1.f, duration, setAlpha).SetEase(Ease::Linear).Unscaled();
}

void UnitAction::Hide() {
    if (m_UnitRenderer) m_UnitRenderer->SetVisible(false);
}

void UnitAction::Activate() {
    if (GameMaster* master = GameMaster::Current()) master->ActivateUnit(*this);
}

void UnitAction::Deactivate() {
    if (GameMaster* master = GameMaster::Current()) master->DeactivateUnit(*this);
}

void UnitAction::SetExistGroup(bool isExist) {
    if (!m_UnitRenderer) return;
    if (isExist)
        m_UnitRenderer->UnsetOutlineColor();
    else
        m_UnitRenderer->SetOutlineColor(ColorNoGroup);
}

void UnitAction::LiftPivot(const Vec3& offset) {
    // Ends a running move first, so that it cannot overwrite the pose set below.
    m_SeqMove.Complete();
    if (!m_Pivot) return;
    m_Pivot->SetLocalPosition(offset);
    m_Pivot->SetLocalScale(PickScale);
}

void UnitAction::RestPivot() {
    m_SeqMove.Kill();
    if (!m_Pivot) return;
    m_Pivot->SetLocalPosition(Vec3(0));
    m_Pivot->SetLocalScale(Vec3(1));
}

}  // namespace loam
