/*
 * Supplies the desktop's tracking permission, which answers NoCompatible to the query and to the
 * request alike.
 */
#include "gamestate/services/NativeATT.h"

namespace loam {
namespace {

class DesktopTracking final : public NativeATT {
public:
    Status GetTrackingAuthorizationStatus() override { return Status::NoCompatible; }
    void RequestTrackingAuthorization(std::function<void(Status)> onComplete) override {
        // Runs before the request returns, so the caller must be ready for it; an empty callback
        // would throw.
        onComplete(Status::NoCompatible);
    }
};

}  // namespace

std::unique_ptr<NativeATT> NativeATT::MakeDesktop() {
    return std::make_unique<DesktopTracking>();
}

}  // namespace loam
