// What a character holds, and its attacks.
#include "battle/chara/CharaAction.h"
#include "battle/weapons/Shooter.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

void SetTreeLayer(const Object& root, Layer layer) {
    for (Object* object : root.Tree()) object->SetLayer(layer);
}

Shooter* AsShooter(Equipment* equipment) {
    return dynamic_cast<Shooter*>(equipment);
}

}  // namespace

// The copy is placed at the mount's origin without rotation before Init sees it. The caller must
// keep the result, since the hands are recorded only in Hold.
Equipment* CharaAction::SetEquipment(Object* mount, int equipPrefabId) {
    if (equipPrefabId <= 0 || !mount) return nullptr;
    const auto* prefab = ResManager::Instance().GetEquipment<Equipment>(equipPrefabId);
    if (!prefab) return nullptr;
    Equipment& equipment = Clone(*prefab, mount);
    equipment.GetObject().SetLocalPosition(Vec3(0));
    equipment.GetObject().SetLocalRotation(Quat());
    equipment.Init(*this);
    if (CharaRenderer* renderer = m_CharaCore ? m_CharaCore->charaRenderer() : nullptr)
        renderer->AddRenderers(equipment.GetObject());
    return &equipment;
}

// The old piece goes first, whatever the id turns out to be, so an unknown id ends with an empty
// hand and not with the former weapon.
void CharaAction::Hold(Handle<Equipment>& hand, Object* mount, int equipPrefabId) {
    if (hand) hand->GetObject().Destroy();
    hand = SetEquipment(mount, equipPrefabId);
}

std::vector<Equipment*> CharaAction::HeldEquipment() const {
    std::vector<Equipment*> held{m_RightHandEquip, m_LeftHandEquip};
    std::erase(held, nullptr);
    return held;
}

void CharaAction::SetEquipmentVisible(bool isVisible) {
    for (const Equipment* equipment : HeldEquipment()) equipment->GetObject().SetActive(isVisible);
}

void CharaAction::SetEquipmentLayer(Layer layer) {
    for (const Equipment* equipment : HeldEquipment()) SetTreeLayer(equipment->GetObject(), layer);
}

void CharaAction::SetObjectLayer(Layer layer) {
    SetTreeLayer(GetObject(), layer);
}

void CharaAction::OnAnimationEvent(int eventNo) {
    // An enemy that does not break up lets the clip of its last attack run on.
    if (m_CharaCore->charaHealth() && !m_CharaCore->IsAlive()) return;
    switch (eventNo) {
        case AnimEv_AttackRightStart: return StartAttackRight();
        case AnimEv_AttackRightEnd: return StopAttackRight();
        case AnimEv_AttackLeftStart: return StartAttackLeft();
        case AnimEv_AttackLeftEnd: return StopAttackLeft();
        default: return;
    }
}

void CharaAction::StartAttack(Equipment* equipment) {
    if (equipment) equipment->Active(*this);
}

void CharaAction::StopAttack(Equipment* equipment) {
    // The count includes the first projectile, so a MultiShotCount of 2 fires 3. The shot comes
    // before Deactivate, while the weapon is still active.
    if (Shooter* shooter = AsShooter(equipment); shooter && m_CharaCore)
        shooter->Shot(*m_CharaCore, MultiShotCount() + 1);
    if (equipment) equipment->Deactivate(*this);
}

// The count is copied when the action is wrapped. If it was 4 then and CancelActions has made it 5
// by the time the clip completes, the action is dropped without a word to its caller.
Action CharaAction::UnlessCancelled(Action action) {
    return Bind(*this, [this, count = m_CancelCount, action = std::move(action)] {
        if (count == m_CancelCount) action();
    });
}

void CharaAction::CancelActions() {
    // Raised before anything else, so completions wrapped earlier are already stale when the
    // weapons and the AI are told to stop.
    ++m_CancelCount;
    StandStill();
    for (Equipment* equipment : HeldEquipment()) {
        if (Shooter* shooter = AsShooter(equipment)) shooter->UnsetTarget();
        equipment->Deactivate(*this);
    }
    if (m_CharaAI) m_CharaAI->Interrupt();
}

void CharaAction::ActionAttack(CharaCore& target, Action onFinished) {
    // Without an animator there is no clip to wait for. A count of 0 makes OnComboAttack report
    // the end at once.
    if (!GetAnimator()) return OnComboAttack(&target, 0, std::move(onFinished));
    StandStill();
    Face(target.GetObject().Position().x - positionNow().x);
    Swing(&target, ComboAttackCount(), std::move(onFinished));
    if (m_MountAction) m_MountAction->ActionAttack();
}

void CharaAction::Swing(CharaCore* target, int comboCount, Action onFinished) {
    // The clip completes later, when the target may be gone, so a Handle is captured and not the
    // bare pointer.
    GetAnimator()->PlayAttack(UnlessCancelled(
        [this, target = Handle(target), comboCount, onFinished] { OnComboAttack(target, comboCount, onFinished); }));
}

// Runs after each swing. A ComboAttackCount of 2 swings with 2, 1 and 0 left, three times in all,
// and then reports the end. If the target falls or becomes inactive in between, the chain stops
// early but the end is still reported.
void CharaAction::OnComboAttack(CharaCore* target, int comboCount, Action onFinished) {
    if (comboCount > 0 && IsActiveAndAlive(target) && GetAnimator()) {
        GetAnimator()->Stop();
        Swing(target, comboCount - 1, std::move(onFinished));
    } else if (onFinished) {
        onFinished();
    }
}

void CharaAction::ActionShot(CharaCore& target, Action onFinished) {
    Handle<Shooter> shooter = AsShooter(m_RightHandEquip);
    if (!shooter) shooter = AsShooter(m_LeftHandEquip);
    // The target is released before the caller is told, so a new shot started from onFinished does
    // not lose the target it has just set.
    const auto finish = [shooter, onFinished = std::move(onFinished)] {
        if (shooter) shooter->UnsetTarget();
        if (onFinished) onFinished();
    };
    if (!GetAnimator()) return finish();
    StandStill();
    Face(target.GetObject().Position().x - positionNow().x);
    // Set before the clip plays, because the shot itself is fired by a clip event through
    // StopAttack. If the clip is cancelled, finish does not run and CancelActions releases the
    // target instead.
    if (shooter) shooter->SetTarget(&target);
    GetAnimator()->PlayShot(UnlessCancelled(finish));
    if (m_MountAction) m_MountAction->ActionShot();
}

}  // namespace loam
