#include "framework/ui/NoticeShelf.h"

#include <algorithm>
#include <vector>

#include "engine/core/PerRun.h"

namespace loam {
namespace {

struct HeaderBands {
    std::vector<const HeaderBand*> live;
};

}  // namespace

LOAM_REGISTER(HeaderBand);
LOAM_REGISTER(NoticeShelf);

void HeaderBand::Enabled() {
    PerRun<HeaderBands>().live.push_back(this);
}

void HeaderBand::Disabled() {
    std::erase(PerRun<HeaderBands>().live, this);
}

void NoticeShelf::Place() {
    Object& shelf = GetObject();
    const Object* parent = shelf.Parent();
    if (!parent) return;
    const float top = parent->LocalRect().Max().y;
    float drop = 0;
    if (const HeaderBands* bands = PerRunIfMade<HeaderBands>())
        for (const HeaderBand* band : bands->live) {
            const float edge = parent->InverseTransformPoint(Vec3(0, band->GetObject().WorldRect().min.y, 0)).y;
            drop = std::max(drop, top - edge);
        }
    shelf.SetSizeDelta({0, -drop});
    shelf.SetAnchoredPosition({0, -drop});
}

}  // namespace loam
