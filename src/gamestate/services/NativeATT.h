// The platform's permission to track the player across applications. The game asks through AdModel.
#pragma once

#include <functional>
#include <memory>

namespace loam {

class NativeATT {
public:
    enum class Status { NoCompatible = -1, NotDetermined, Restricted, Denied, Authorized };

    // A desktop has no such permission, and always says NoCompatible.
    static std::unique_ptr<NativeATT> MakeDesktop();
    virtual ~NativeATT() = default;

    virtual Status GetTrackingAuthorizationStatus() = 0;
    // Asks the player, and calls back once on the main thread.
    virtual void RequestTrackingAuthorization(std::function<void(Status)> onComplete) = 0;
};

}  // namespace loam
