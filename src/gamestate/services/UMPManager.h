// The consent flow for advertising data, as one call with exactly one result.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/Singleton.h"

namespace loam {

// Each operation calls back once, on the main thread, at once or later.
class ConsentService {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };
    using OnDone = std::function<void(bool isOk)>;

    // A desktop shows no adverts, so it has no form.
    static std::unique_ptr<ConsentService> MakeDesktop();
    virtual ~ConsentService() = default;

    virtual void UpdateInformation(bool isUnderAge, OnDone onDone) = 0;
    virtual Status GetStatus() = 0;
    virtual bool HasForm() = 0;
    virtual void LoadForm(OnDone onDone) = 0;
    // Calls back when the form has been dismissed.
    virtual void ShowForm(OnDone onDone) = 0;
};

class UMPManager : public SingletonBase<UMPManager> {
public:
    enum class State { Unknown = -3, Unavailable = -2, Error = -1, None = 0, Completed = 1 };

    void Concent(std::function<void(State)> onComplete = {});
    // Also true before the first flow.
    bool IsRunning() const { return m_LastState == State::None; }

private:
    void OnUpdated(bool isOk);
    void OnFormLoaded(bool isOk);
    void OnFormDismissed(bool isOk);
    void SendState(State state);

    State m_LastState = State::None;
    std::function<void(State)> m_OnConcentCompleted;
};

}  // namespace loam
