/*
 * Lets reactors find a controller, join its lock list and ask it for leave to react. StartReaction
 * calls SetReaction, which notes the reactor and passes the claim to the outer controller. Whether
 * a controller is busy is worked out by asking its last reactor, so EndReaction only clears a flag
 * and need not report upwards.
 */
#include "framework/ui/UIReactor.h"

#include "framework/ui/UIView.h"

namespace loam {

LOAM_REGISTER(UIReactionController);

UIReactionController* UIReactor::ReactionController() const {
    return m_ReactionController ? m_ReactionController.Get() : UIReactionController::Above(*this);
}

void UIReactor::SetReactionController(UIReactionController* controller) {
    // The old controller must be looked up before the field changes. Passing null falls back to
    // the nearest one above, so the control may well join another list.
    if (UIReactionController* old = ReactionController()) old->RemoveLocker(*this);
    m_ReactionController = controller;
    if (UIReactionController* now = ReactionController()) now->AddLocker(*this);
}

void UIReactor::Lock() {
    m_IsLocked = true;
    SetEnabled(false);
}

void UIReactor::Unlock() {
    m_IsLocked = false;
    SetEnabled(true);
}

bool UIReactor::CanReaction() const {
    if (!IsActiveAndEnabled() || !m_Interactable || m_IsLocked) return false;
    const UIReactionController* controller = ReactionController();
    return !controller || controller->CanReaction();
}

bool UIReactor::StartReaction() {
    if (!CanReaction()) return false;
    UIReactionController* controller = ReactionController();
    return m_IsReactionNow = !controller || controller->SetReaction(*this);
}

void UIReactor::Created() {
    // The copy of a locked control starts out disabled, but is not locked.
    if (!m_IsLocked) SetEnabled(true);
}

void UIReactor::Started() {
    if (UIReactionController* controller = ReactionController()) controller->AddLocker(*this);
}

// Starts at the control's own object, where a controller skips itself. The view test comes after
// the controller test, so a controller on the view's object is still found; one that does not
// serve the control is passed over.
UIReactionController* UIReactionController::Above(const Component& control) {
    for (const Object* object = &control.GetObject(); object; object = object->Parent()) {
        auto* controller = object->Get<UIReactionController>();
        if (controller && controller != &control && controller->Serves(control)) return controller;
        if (object->Get<UIView>()) break;
    }
    return nullptr;
}

void UIReactionController::AddLocker(IUILocker& locker, const Life& life) {
    // Dead entries go first, since a new locker may have the address of a destroyed one and would
    // then be taken for a duplicate and left out.
    std::erase_if(m_LockList, [](const Entry& entry) { return !entry.life.IsAlive(); });
    if (std::ranges::find(m_LockList, &locker, &Entry::locker) == m_LockList.end())
        m_LockList.push_back({&locker, life});
}

void UIReactionController::RemoveLocker(const IUILocker& locker) {
    std::erase_if(m_LockList, [&](const Entry& entry) { return entry.locker == &locker; });
}

void UIReactionController::ForEachLocker(void (IUILocker::*operation)()) {
    // Walks a copy, because an operation may add or remove lockers. Life is tested at each step,
    // as an earlier operation may have destroyed a later locker.
    for (const Entry& entry : std::vector(m_LockList))
        if (entry.life.IsAlive()) (entry.locker->*operation)();
}

// Sets just the flag for itself and, unlike UIReactor::Lock, leaves the controller's own component
// enabled.
void UIReactionController::Lock() {
    ForEachLocker(&IUILocker::Lock);
    m_IsLocked = true;
}

void UIReactionController::Unlock() {
    ForEachLocker(&IUILocker::Unlock);
    m_IsLocked = false;
}

// Busy while the last reactor still reacts or the controller's own flag is set; with no last
// reactor it is free.
bool UIReactionController::IsReactionNow() const {
    return m_LastReactor && (m_LastReactor->IsReactionNow() || UIReactor::IsReactionNow());
}

bool UIReactionController::CanReaction() const {
    // The base test asks the outer controller in turn, so a busy or locked one further up refuses
    // as well.
    return !IsReactionNow() && UIReactor::CanReaction();
}

bool UIReactionController::SetReaction(UIReactor& reactor) {
    // This has already consulted the outer controllers, so the result of the claim below is not
    // read.
    if (!CanReaction()) return false;
    // The outer controller is busy for as long as this one is.
    if (UIReactionController* outer = ReactionController()) outer->SetReaction(*this);
    m_LastReactor = &reactor;
    return true;
}

}  // namespace loam
