#include "Numbers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "battle/control/GameMaster.h"
#include "battle/effects/PlayEffector.h"
#include "battle/stage/StageRoots.h"
#include "engine/render/Camera.h"

namespace loam::playtest {
namespace {

// A number at the very end of its fade is as good as gone.
constexpr float SeenAlpha = 0.1f;

// The bounds on the screen of the text's box, as the camera sees the label's plane.
Rect ScreenBox(const Camera& camera, const Label& label) {
    const Vec2 half = label.PreferredSize() * 0.5f;
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(-half.x, half.y), half}) {
        const Vec2 screen(camera.WorldToScreen(label.GetObject().TransformPoint(Vec3(corner, 0))));
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    return {low, high - low};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

}  // namespace

void NumberOverlap::Sample() {
    const GameMaster* battle = GameMaster::Current();
    const Camera* camera = Camera::Main();
    const PlayStage* stage = battle ? battle->GetPlayStage() : nullptr;
    const PlayEffector* effector = stage ? stage->GetPlayEffector() : nullptr;
    if (!camera || !effector) return;
    std::vector<Rect> boxes;
    for (const DamageEffect* number : effector->GetObject().GetAllInChildren<DamageEffect>()) {
        if (!number->GetObject().IsActiveInHierarchy()) continue;
        for (const Label* label : number->GetObject().GetAllInChildren<Label>())
            if (label->IsEnabled() && !label->Text().empty() && label->GetColor().a >= SeenAlpha)
                boxes.push_back(ScreenBox(*camera, *label));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        ++m_Drawn;
        for (size_t j = 0; j < boxes.size(); ++j)
            if (i != j && Overlap(boxes[i], boxes[j])) {
                ++m_Overlapping;
                break;
            }
    }
}

double NumberOverlap::Percent() const {
    return m_Drawn > 0 ? 100.0 * m_Overlapping / m_Drawn : 0;
}

}  // namespace loam::playtest
