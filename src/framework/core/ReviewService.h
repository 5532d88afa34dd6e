// The store's in-app review. Both operations call back exactly once, at once or later.
#pragma once

#include <functional>
#include <memory>

namespace loam {

class ReviewService {
public:
    // A desktop has no store, so it is never ready.
    static std::unique_ptr<ReviewService> MakeDesktop();
    virtual ~ReviewService() = default;

    // Whether there is a store that can show a review flow at all.
    virtual bool HasStore() const { return true; }

    // Fetches what the store needs for one review flow.
    virtual void Request(std::function<void(bool isReady)> onDone) = 0;
    virtual void Launch(std::function<void()> onEnded) = 0;
};

}  // namespace loam
