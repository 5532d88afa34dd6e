/*
 * Maps points between the world, the viewport and the screen, and keeps the list of enabled
 * cameras for the run. Both directions rest on the half extent of the view at a given distance: a
 * Mapping divides by it on the way to the viewport, and ViewportToWorld multiplies by it on the
 * way back. ViewOf takes the extent at the near plane to build the matrix for a part of the
 * viewport.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/PerRun.h"
#include "engine/render/Screen.h"

namespace loam {
namespace {

struct Cameras {
    std::vector<Camera*> active;
};

}  // namespace

LOAM_REGISTER(Camera);

void Camera::Enabled() {
    PerRun<Cameras>().active.push_back(this);
}

void Camera::Disabled() {
    std::erase(PerRun<Cameras>().active, this);
}

Camera* Camera::Main() {
    for (Camera* camera : PerRun<Cameras>().active)
        if (camera->GetObject().Tag() == "MainCamera") return camera;
    return nullptr;
}

std::vector<Camera*> Camera::Active() {
    // A copy is sorted, so the list itself stays in the order of enabling, which decides between
    // equal m_Order values here and between several tagged cameras in Main.
    std::vector<Camera*> cameras = PerRun<Cameras>().active;
    std::ranges::stable_sort(cameras, {}, &Camera::m_Order);
    return cameras;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

Vec2 Camera::HalfExtent(float distance) const {
    // At 60 degrees and distance 10 the half height is 10 * tan(30 degrees), about 5.8; the aspect
    // then scales x alone.
    return Vec2(Aspect(), 1) *
           (m_IsOrthographic ? m_OrthographicSize : distance * std::tan(glm::radians(m_FieldOfView / 2)));
}

// The sums are those of HalfExtent, so that a point maps as ViewportToWorld takes it back.
Vec3 Camera::Mapping::ToViewport(const Vec3& world) const {
    const Vec3 local = m_Inverse * (world - m_Eye);
    const Vec2 half = m_Aspect * (m_IsOrthographic ? m_OrthographicSize : local.z * m_TanHalfField);
    // In perspective a point level with the eye has no extent to divide by and lands in the
    // centre; one behind it comes out mirrored, with a negative z to tell it by.
    return {half.y == 0 ? Vec2(0.5f) : 0.5f + 0.5f * Vec2(local) / half, local.z};
}

Camera::Mapping Camera::MappingNow() const {
    Mapping mapping;
    mapping.m_Inverse = glm::conjugate(GetObject().Rotation());
    mapping.m_Eye = GetObject().Position();
    mapping.m_Screen = Vec3(Screen::Size(), 1);
    mapping.m_Aspect = Vec2(Aspect(), 1);
    mapping.m_IsOrthographic = m_IsOrthographic;
    mapping.m_OrthographicSize = m_OrthographicSize;
    if (!m_IsOrthographic) mapping.m_TanHalfField = std::tan(glm::radians(m_FieldOfView / 2));
    return mapping;
}

Vec3 Camera::WorldToViewport(const Vec3& world) const {
    return MappingNow().ToViewport(world);
}

Vec3 Camera::ViewportToWorld(const Vec3& viewport) const {
    const Vec3 local((2.f * Vec2(viewport) - 1.f) * HalfExtent(viewport.z), viewport.z);
    return GetObject().Position() + GetObject().Rotation() * local;
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    return MappingNow().ToScreen(world);
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Vec3 Camera::ScreenToViewport(const Vec3& screen) const {
    return screen / Vec3(Screen::Size(), 1);
}

View Camera::ViewOf(const Rect& region) const {
    View view;
    const Quat rotation = GetObject().Rotation();
    view.eye = GetObject().Position();
    view.right = rotation * view.right;
    view.up = rotation * view.up;
    view.forward = rotation * view.forward;

    const Vec2 low = (2.f * region.min - 1.f) * HalfExtent(m_Near),
               high = (2.f * region.Max() - 1.f) * HalfExtent(m_Near);
    Mat4 projection = glm::ortho(low.x, high.x, low.y, high.y, m_Near, m_Far);
    if (!m_IsOrthographic) {
        // A symmetric frustum of the region's size, sheared to its centre.
        const Vec2 half = (high - low) / 2.f;
        projection = glm::frustum(-half.x, half.x, -half.y, half.y, m_Near, m_Far);
        // For the right half of the viewport low.x is 0, so the shift in x is 1, which brings the
        // region's centre to 0 in the picture.
        projection[2] -= Vec4((low + half) / half, 0, 0);

        // A global that is not set, as one without a name, is zero: no bend, and none of its light.
        view.curvature = ShaderGlobals::Get(m_BendGlobal).x;
        const Vec4 light = ShaderGlobals::Get(m_LightGlobal);
        view.light = Lerp(Vec3(1), Vec3(light), light.w);
    }
    // The eye is subtracted first, so lookAt only has to turn.
    view.worldToClip = projection * glm::lookAt(Vec3(0), view.forward, view.up) * glm::translate(Mat4(1), -view.eye);
    return view;
}

}  // namespace loam
