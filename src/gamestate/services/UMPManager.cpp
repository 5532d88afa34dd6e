/*
 * Runs the consent flow as a chain of callbacks: Concent updates the information, OnUpdated loads
 * a form if there is one, OnFormLoaded shows it while consent is still required, and
 * OnFormDismissed takes the outcome. Each ending goes through SendState, which records the state
 * and hands it to the waiting callback.
 */
#include "gamestate/services/UMPManager.h"

#include "framework/core/Outside.h"

namespace loam {
namespace {

class DesktopConsent final : public ConsentService {
public:
    // Success here together with no form makes the flow on a desktop end as Unavailable.
    void UpdateInformation(bool, OnDone onDone) override { onDone(true); }
    Status GetStatus() override { return Status::NotRequired; }
    bool HasForm() override { return false; }
    void LoadForm(OnDone onDone) override { onDone(false); }
    void ShowForm(OnDone onDone) override { onDone(false); }
};

ConsentService& Service() {
    return Outside<ConsentService>();
}

}  // namespace

std::unique_ptr<ConsentService> ConsentService::MakeDesktop() {
    return std::make_unique<DesktopConsent>();
}

void UMPManager::Concent(std::function<void(State)> onComplete) {
    m_OnConcentCompleted = std::move(onComplete);
    m_LastState = State::None;
    // The callback and the state are set first because the service may answer at once, and the
    // flow can then be over before this call returns.
    Service().UpdateInformation(false, Bind(*this, std::bind_front(&UMPManager::OnUpdated, this)));
}

void UMPManager::OnUpdated(bool isOk) {
    if (!isOk) return SendState(State::Error);
    if (!Service().HasForm()) return SendState(State::Unavailable);
    Service().LoadForm(Bind(*this, std::bind_front(&UMPManager::OnFormLoaded, this)));
}

void UMPManager::OnFormLoaded(bool isOk) {
    // A result that has already been sent stands; a form that loads after it is ignored.
    if (!IsRunning()) return;
    if (!isOk) return SendState(State::Error);
    switch (Service().GetStatus()) {
        case ConsentService::Status::NotRequired:
        case ConsentService::Status::Obtained: return SendState(State::Completed);
        case ConsentService::Status::Required:
            return Service().ShowForm(Bind(*this, std::bind_front(&UMPManager::OnFormDismissed, this)));
        default: return SendState(State::Unknown);
    }
}

void UMPManager::OnFormDismissed(bool isOk) {
    SendState(isOk ? State::Completed : State::Error);
    // A form shows only once, so another is made ready.
    if (isOk) Service().LoadForm([](bool) {});
}

void UMPManager::SendState(State state) {
    m_LastState = state;
    // The member is emptied before the call, so a callback runs once at most and may itself start
    // a new flow.
    if (const auto onComplete = std::exchange(m_OnConcentCompleted, nullptr)) onComplete(state);
}

}  // namespace loam
