/*
 * Answers for a store where there is none: both operations call back before they return, so
 * callers must expect their callback to run inside the call.
 */
#include "framework/core/ReviewService.h"

namespace loam {
namespace {

class DesktopReview final : public ReviewService {
public:
    bool HasStore() const override { return false; }
    void Request(std::function<void(bool)> onDone) override { onDone(false); }
    void Launch(std::function<void()> onEnded) override { onEnded(); }
};

}  // namespace

std::unique_ptr<ReviewService> ReviewService::MakeDesktop() {
    return std::make_unique<DesktopReview>();
}

}  // namespace loam
