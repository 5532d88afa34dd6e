/*
 * Stretches and turns a clone of a template image so that it spans two points; the template's
 * thickness is kept.
 */
#include "screens/common/LinkLine.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace loam {

Image& CreateLinkLine(const Image& source, Vec2 start, Vec2 end) {
    Image& image = Clone(source, source.GetObject().Parent());
    Object& line = image.GetObject();
    const Vec2 span = end - start;
    line.SetActive(true);
    line.SetLocalPosition(Vec3(start, 0));
    line.SetSize({glm::length(span), line.Size().y});
    // A span of (3, 4) gives length 5 and about 53 degrees; atan2 also copes with a vertical span.
    line.SetLocalRotation(AboutZ(glm::degrees(std::atan2(span.y, span.x))));
    return image;
}

bool IsSameColumn(Vec2 a, Vec2 b) {
    // Positions are floats, so 10 and 10.05 share a column, while 10 and 10.2 do not.
    return std::abs(a.x - b.x) < 0.1f;
}

}  // namespace loam
