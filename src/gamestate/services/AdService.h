// What the game needs of an advertising network. Every callback comes on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace loam {

// One loaded advert, which shows once. Releasing it discards it.
class Advert {
public:
    virtual ~Advert() = default;

    virtual bool CanShow() = 0;
    // `onEnded` comes exactly once, when the advert has closed or has failed to show, and may release the advert.
    virtual void Show(Action onRewardEarned, Action onEnded) = 0;
};

class AdService {
public:
    struct Request {
        bool isInterstitial = false;
        std::string unitId, keyword;
    };

    // A desktop has no adverts: every load answers with none.
    static std::unique_ptr<AdService> MakeDesktop();
    virtual ~AdService() = default;

    virtual void Initialize(Action onInitialized) = 0;
    virtual void SetPersonalized(bool isAllowed) = 0;
    // Calls back with null when there is no advert.
    virtual void Load(const Request& request, std::function<void(std::shared_ptr<Advert>)> onLoaded) = 0;
};

}  // namespace loam
