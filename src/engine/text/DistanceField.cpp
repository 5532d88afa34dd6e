/*
 * Turns a FreeType outline into a grid of bytes that rise from outside the glyph to inside it.
 * Flatten walks the outline with a Pen that breaks curves into straight segments, in pixels. The
 * constructor lets each segment update two grids: the least squared distance, and the changes in
 * winding number that later give the sign.
 */
#include "engine/text/DistanceField.h"

#include <numeric>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

namespace loam {
namespace {

// How far, in pixels, a straight piece may stray from its curve.
constexpr float Tolerance = 0.04f;

struct Segment {
    Vec2 from, to;
};

struct Pen {
    void Line(Vec2 to) {
        // A segment without length is dropped, because the constructor divides by its squared
        // length.
        if (to != at) segments.push_back({at, to});
        at = to;
    }
    void Curve(Vec2 first, Vec2 second, Vec2 to) {
        const Vec2 from = at;
        const float bend = std::max(glm::length(from - 2.f * first + second), glm::length(first - 2.f * second + to));
        // A cubic strays from its chords by at most 0.75 * bend / steps², solved here for the
        // steps. A bend of 3 gives the root of 56.25, which is 7.5, and so 8 steps; a bend of 0
        // leaves only the last Line.
        const int steps = static_cast<int>(std::ceil(std::sqrt(0.75f * bend / Tolerance)));
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps), u = 1 - t;
            Line(u * u * u * from + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * to);
        }
        Line(to);
    }

    Vec2 at{0};
    std::vector<Segment> segments;
};

Vec2 InPixels(const FT_Vector* point) {
    return Vec2(point->x, point->y) / 64.f;
}

std::vector<Segment> Flatten(FT_Outline& outline) {
    using Point = const FT_Vector*;
    static constexpr FT_Outline_Funcs tracer{
        [](Point to, void* pen) {
            static_cast<Pen*>(pen)->at = InPixels(to);
            return 0;
        },
        [](Point to, void* pen) {
            static_cast<Pen*>(pen)->Line(InPixels(to));
            return 0;
        },
        [](Point control, Point to, void* data) {
            Pen& pen = *static_cast<Pen*>(data);
            // A conic is the same curve as a cubic whose control points lie two thirds of the way
            // from each end to the conic's one.
            pen.Curve(Lerp(pen.at, InPixels(control), 2 / 3.f), Lerp(InPixels(to), InPixels(control), 2 / 3.f),
                      InPixels(to));
            return 0;
        },
        [](Point first, Point second, Point to, void* pen) {
            static_cast<Pen*>(pen)->Curve(InPixels(first), InPixels(second), InPixels(to));
            return 0;
        }};
    Pen pen;
    FT_Outline_Decompose(&outline, &tracer, &pen);
    return pen.segments;
}

}  // namespace

DistanceField::DistanceField(FT_Outline& outline, int reach) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    corner = Vec2i(glm::floor(Vec2(box.xMin, box.yMin) / 64.f)) - reach;
    size = Vec2i(glm::ceil(Vec2(box.xMax, box.yMax) / 64.f)) + reach - corner;

    std::vector<float> squares(static_cast<size_t>(size.x) * size.y, static_cast<float>(reach * reach));
    // How the winding number changes on the way to each pixel from the one before it.
    std::vector<int> winding(squares.size());
    for (const Segment& segment : Flatten(outline)) {
        // From here on the middles of pixels are whole numbers.
        const Vec2 from = segment.from - Vec2(corner) - 0.5f, to = segment.to - Vec2(corner) - 0.5f;
        const Vec2 way = segment.to - segment.from, along = way / glm::dot(way, way);
        const Vec2i low = glm::max(Vec2i(glm::min(from, to)) + 1 - reach, 0);
        const Vec2i high = glm::min(Vec2i(glm::max(from, to)) + 1 + reach, size);
        for (int y = low.y; y < high.y; ++y) {
            const auto row = static_cast<float>(y);
            float* square = &squares[static_cast<size_t>(y) * size.x];
            for (int x = low.x; x < high.x; ++x) {
                const Vec2 point = Vec2(x, row) - from, off = point - way * Clamp01(glm::dot(point, along));
                square[x] = std::min(square[x], glm::dot(off, off));
            }
            // One end counts as below when it is exactly on the row and the other does too, so a
            // corner shared by two segments is not counted twice. It also means that way.y is not
            // 0 in the division.
            if ((from.y <= row) != (to.y <= row))
                winding[y * size.x + static_cast<int>(from.x + way.x * (row - from.y) / way.y) + 1] +=
                    way.y > 0 ? 1 : -1;
        }
    }

    // The sum may run on from row to row, since closed contours cancel out by the end of each.
    std::partial_sum(winding.begin(), winding.end(), winding.begin());
    for (size_t i = 0; i < squares.size(); ++i) {
        // Any winding but 0 is inside. With a reach of 14, a pixel 7 inside gives 192, and one 14
        // outside gives 0.
        const float inside = std::sqrt(squares[i]) / static_cast<float>(winding[i] ? reach : -reach);
        values.push_back(static_cast<std::uint8_t>(std::min(128.5f + 128 * inside, 255.f)));
    }
}

}  // namespace loam
