/*
 * Clones a guard's battle figure under this object and dresses it for display in the interface.
 * SetGuardModel has to come first, because the other calls return at once while there is no
 * figure. Changes to layer and equipment go through OnceStarted, which applies them after a delay,
 * whereas visibility changes immediately.
 */
#include "screens/home/roster/GuardPreview.h"

#include "battle/chara/CharaCore.h"
#include "engine/ui/Image.h"
#include "framework/core/AppLayer.h"
#include "framework/core/ResManager.h"
#include "framework/util/TimeEvent.h"
#include "gamestate/status/Member.h"

namespace loam {

LOAM_REGISTER(GuardPreview);

void GuardPreview::SetGuardModel(const DBMCharacter& mChara) {
    // Removed before the prefab is looked up, so a guard without one does not keep the previous
    // guard's figure.
    if (m_GuardCore) m_GuardCore->GetObject().Destroy();
    if (imgStandIn) {
        imgStandIn->SetSprite(ResManager::Instance().GetCharacterIcon(mChara.icon_key));
        imgStandIn->GetObject().SetActive(false);
    }
    const auto* prefab = ResManager::Instance().GetGuardPrefab<CharaCore>(mChara.prefab_id);
    if (!prefab) return;

    m_GuardCore = &Clone(*prefab, &GetObject());
    Object& model = m_GuardCore->GetObject();
    // Clears whatever placement the prefab carries, so that the figure stands at this object's
    // origin in its natural size.
    model.SetLocalPosition(Vec3(0));
    model.SetLocalRotation({});
    model.SetLocalScale(Vec3(1));
    m_GuardCore->SetRight(true);
    m_GuardCore->charaAction()->UnsetCharacterAI();
    OnceStarted([](CharaAction& action) { action.SetObjectLayer(AppLayer::UI()); });
}

void GuardPreview::SetGuardEquips(const Member& member) {
    OnceStarted([main = member.EquipMain(), sub = member.EquipSub()](CharaAction& action) {
        action.SetRightEquipment(main ? main->prefab_id : action.DefaultRightEquipId());
        // The left hand takes only a shield: any other sub item, like an empty slot, gives the
        // figure's default.
        action.SetLeftEquipment(sub && sub->IsShield() ? sub->prefab_id : action.DefaultLeftEquipId());
        action.SetEquipmentLayer(AppLayer::UI());
    });
}

void GuardPreview::SetModelVisible(bool isVisible) {
    if (!m_GuardCore) return;
    m_GuardCore->GetObject().SetActive(isVisible);
    // Figure and portrait are opposites, so just one of them is active after this call.
    if (imgStandIn) imgStandIn->GetObject().SetActive(!isVisible);
}

void GuardPreview::OnceStarted(std::function<void(CharaAction&)> change) {
    if (!m_GuardCore) return;
    CharaAction& action = *m_GuardCore->charaAction();
    // The change holds the action of the figure standing now and is bound to it, not to a later
    // figure.
    StartRoutine(TimeEvent::DelayAction(1, Bind(action, [&action, change = std::move(change)] { change(action); })));
}

}  // namespace loam
