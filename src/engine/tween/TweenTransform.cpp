/*
 * Makes the tweens that move an Object. Plain properties go through TweenProperty, while angles,
 * jumps, paths and shakes give MakeTween a function of their own. Those read the starting pose
 * when the tween begins, not when it is made, and then set the object from the eased progress
 * alone, so any moment can be shown again in any order.
 */
#include <glm/gtx/spline.hpp>

#include "engine/tween/Tween.h"

namespace loam {
namespace {

template <class T, class Get, class Set>
Tween TweenProperty(Object& object, Get get, Set set, const T& to, float seconds) {
    // The object is both owner and target, so the bound pointers are used only while its life
    // lasts.
    return TweenTo(object, std::bind_front(get, &object), std::bind_front(set, &object), to, seconds);
}

// A Catmull-Rom curve that can be walked at even speed.
class Path {
public:
    // Adds up the straight distances between steps: 3 points make 2 sections, 20 steps and 21
    // distances. A single point makes no steps, and At then gives that point.
    explicit Path(std::vector<Vec3> points) : m_Points(std::move(points)) {
        m_Distances.push_back(0);
        for (int step = 1; step <= Sections() * StepsPerSection; ++step)
            m_Distances.push_back(m_Distances.back() + glm::distance(AtStep(step - 1), AtStep(step)));
    }

    Vec3 At(float fraction) const {
        const float distance = std::max(fraction, 0.f) * m_Distances.back();
        // The first step strictly farther on, so the division below is never by zero, even where
        // points coincide. With distances 0, 1 and 3, fraction 0.5 is distance 1.5, a quarter of
        // the way from step 1 to step 2.
        const auto after = std::ranges::upper_bound(m_Distances, distance);
        // At the end and beyond it, so an ease that overshoots stays on the last point.
        if (after == m_Distances.end()) return m_Points.back();
        const float within = (distance - after[-1]) / (*after - after[-1]);
        return AtStep(static_cast<double>(after - m_Distances.begin() - 1) + within);
    }

private:
    static constexpr int StepsPerSection = 10;

    int Sections() const { return static_cast<int>(m_Points.size()) - 1; }
    // Beyond its ends the curve goes straight on.
    Vec3 Point(int index) const {
        // Mirrors the second point about the first: from 1 and 3 it makes -1.
        if (index < 0) return 2.f * m_Points[0] - m_Points[1];
        return index > Sections() ? 2.f * m_Points.back() - m_Points[Sections() - 1] : m_Points[index];
    }
    Vec3 AtStep(double step) const {
        // The very end belongs to the last section: with 2 sections, step 20 is section 1 at
        // parameter 1.
        const int i = std::min(static_cast<int>(step / StepsPerSection), Sections() - 1);
        return glm::catmullRom(Point(i - 1), Point(i), Point(i + 1), Point(i + 2),
                               static_cast<float>(step / StepsPerSection - i));
    }

    std::vector<Vec3> m_Points;
    // How far along the curve each step lies.
    std::vector<float> m_Distances;
};

// Each swing goes to roughly the other side. No random numbers are drawn, so that shaking changes no outcome.
Vec3 ShakeOffset(int swing, int swings) {
    // The places before the first swing and after the last are at rest, so a shake starts and ends
    // without a jerk.
    if (swing <= 0 || swing > swings) return Vec3(0);
    // 2.8 radians is a little less than half a turn, so successive swings do not retrace one line.
    // With 4 swings the fading runs 1, 0.75, 0.5, 0.25.
    const float turn = 2.8f * static_cast<float>(swing - 1) + 0.6f;
    const float fading = 1 - static_cast<float>(swing - 1) / static_cast<float>(swings);
    return Vec3(std::cos(turn), std::sin(turn), std::cos(turn + 1)) * fading;
}

}  // namespace

Tween TweenPosition(Object& object, const Vec3& to, float seconds) {
    return TweenProperty(object, &Object::Position, &Object::SetPosition, to, seconds);
}

Tween TweenLocalPosition(Object& object, const Vec3& to, float seconds) {
    return TweenProperty(object, &Object::LocalPosition, &Object::SetLocalPosition, to, seconds);
}

Tween TweenAnchoredPosition(Object& object, Vec2 to, float seconds) {
    return TweenProperty(object, &Object::AnchoredPosition, &Object::SetAnchoredPosition, to, seconds);
}

Tween TweenScale(Object& object, const Vec3& to, float seconds) {
    return TweenProperty(object, &Object::LocalScale, &Object::SetLocalScale, to, seconds);
}

Tween TweenLocalRotation(Object& object, const Quat& to, float seconds) {
    return TweenProperty(object, &Object::LocalRotation, &Object::SetLocalRotation, to, seconds);
}

Tween TweenAngle(Object& object, float to, float seconds) {
    return MakeTween(object, seconds, [&object, to] {
        return [&object, to, from = ToEuler(object.LocalRotation())](float t) {
            // X and Y keep their starting angles. A start of 350 counts as -10, so going to 0
            // turns by 10 and not back by 350.
            object.SetLocalRotation(FromEuler({from.x, from.y, Lerp(std::remainder(from.z, 360.f), to, t)}));
        };
    });
}

Tween TweenLocalJump(Object& object, const Vec3& to, float height, int jumps, float seconds) {
    return MakeTween(object, seconds, [=, &object] {
        return [=, &object, from = object.LocalPosition()](float t) {
            // The place within the present jump. With 2 jumps, t = 0.25 is halfway through the
            // first, where the parabola below reaches the full height, and t = 0.5 is a landing.
            const float arc = glm::fract(t * static_cast<float>(std::max(jumps, 1)));
            object.SetLocalPosition(t == 1 ? to : Lerp(from, to, t) + Vec3(0, 4 * height * arc * (1 - arc), 0));
        };
    });
}

Tween TweenPath(Object& object, std::vector<Vec3> points, float seconds) {
    // Mutable because beginning uses up the points; that is sound since a tween calls this
    // function only once.
    return MakeTween(object, seconds, [&object, points = std::move(points)]() mutable {
        points.insert(points.begin(), object.Position());
        return [&object, path = Path(std::move(points))](float t) { object.SetPosition(path.At(t)); };
    });
}

Tween TweenShake(Object& object, const Vec3& strength, int shakes, float seconds) {
    const auto begin = [=, &object] {
        return [=, &object, rest = object.LocalPosition()](float t) {
            // With 4 shakes, t = 0.3 is place 1.5, halfway from swing 1 to swing 2. At t = 1 it is
            // place 5, past the last swing, which leaves the object at rest.
            const float place = t * static_cast<float>(shakes + 1);
            const int swing = static_cast<int>(place);
            const Vec3 offset = Lerp(ShakeOffset(swing, shakes), ShakeOffset(swing + 1, shakes), glm::fract(place));
            object.SetLocalPosition(rest + strength * offset);
        };
    };
    // Keeps the swings evenly spaced in time, as ShakeOffset already does the fading.
    return MakeTween(object, seconds, begin).SetEase(Ease::Linear);
}

}  // namespace loam
