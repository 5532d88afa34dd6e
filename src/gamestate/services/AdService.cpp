/*
 * Provides the desktop's advert service, which answers inside each call and gives null for a load,
 * so AdModel finds nothing ready there.
 */
#include "gamestate/services/AdService.h"

namespace loam {
namespace {

class DesktopAds final : public AdService {
public:
    void Initialize(Action onInitialized) override { onInitialized(); }
    void SetPersonalized(bool) override {}
    void Load(const Request&, std::function<void(std::shared_ptr<Advert>)> onLoaded) override { onLoaded(nullptr); }
};

}  // namespace

std::unique_ptr<AdService> AdService::MakeDesktop() {
    return std::make_unique<DesktopAds>();
}

}  // namespace loam
