/*
 * Keeps a per-run list of the enabled header bands and lowers the shelf past those that the banner
 * would overlap. Place remembers the banner's gap and height, and LateTick repeats it with them,
 * so a moving band is noticed without a new notice. When the shelf does move, the visible banners
 * fit themselves to the new row.
 */
#include "framework/ui/NoticeShelf.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/PerRun.h"
#include "framework/ui/NoticePanel.h"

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

bool NoticeShelf::Place(float gap, float height) {
    m_Gap = gap;
    m_Height = height;
    Object& shelf = GetObject();
    const Object* parent = shelf.Parent();
    if (!parent) return false;
    const float top = parent->LocalRect().Max().y;
    // Each band's lower and upper edge in the parent's space, the highest first.
    std::vector<std::pair<float, float>> edges;
    if (const HeaderBands* bands = PerRunIfMade<HeaderBands>())
        for (const HeaderBand* band : bands->live) {
            const Rect rect = band->GetObject().WorldRect();
            edges.emplace_back(parent->InverseTransformPoint(Vec3(0, rect.min.y, 0)).y,
                               parent->InverseTransformPoint(Vec3(0, rect.Max().y, 0)).y);
        }
    // The drop only grows, so bands have to be met from the top down. With top 0, gap 10 and
    // height 50, a band from 0 to -40 drops the shelf by 40; the banner then spans -50 to -100, so
    // a band from -70 to -120 drops it to 120.
    std::ranges::sort(edges, std::greater{}, [](const auto& edge) { return edge.second; });
    float drop = 0;
    for (const auto& [low, high] : edges) {
        const float bannerTop = top - drop - gap, bannerBottom = bannerTop - height;
        if (high > bannerBottom && low < bannerTop) drop = std::max(drop, top - low);
    }
    if (shelf.AnchoredPosition() == Vec2(0, -drop)) return false;
    // Shortening the stretched shelf by the drop keeps its bottom edge in place while its top edge
    // goes down.
    shelf.SetSizeDelta({0, -drop});
    shelf.SetAnchoredPosition({0, -drop});
    return true;
}

void NoticeShelf::LateTick() {
    if (!Place(m_Gap, m_Height)) return;
    for (NoticePanel* banner : GetObject().GetAllInChildren<NoticePanel>())
        if (banner->IsVisible()) banner->FitRow();
}

}  // namespace loam
