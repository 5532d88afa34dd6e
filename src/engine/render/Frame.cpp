#include "engine/render/Frame.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"

namespace loam {
namespace {

// An effect is drawn as a grid whose positions and UVs are viewport points, so that its shader can do smooth
// distortions at the corners instead of at every pixel.
void AddEffectGrid(DrawList& list, const Rect& region) {
    constexpr int Cells = 16, Row = Cells + 1;
    std::vector<Corner> corners;
    std::vector<std::uint16_t> indices;
    for (int i = 0; i < Row * Row; ++i) {
        const int x = i % Row, y = i / Row;
        const Vec2 point = region.min + region.size * Vec2(x, y) / Vec2(Cells);
        corners.push_back({{point, 0}, point});
        if (x == Cells || y == Cells) continue;
        for (const int step : {0, 1, Row, Row, 1, Row + 1}) indices.push_back(static_cast<std::uint16_t>(i + step));
    }
    list.AddTriangles(Mat4(1), corners, indices);
}

// The region inside the screen, with its edges on whole pixels.
Rect Snapped(const Rect& region) {
    const Vec2 size = Screen::Size();
    const auto snap = [&](Vec2 point) { return glm::round(glm::clamp(point, 0.f, 1.f) * size) / size; };
    return {snap(region.min), snap(region.Max()) - snap(region.min)};
}

}  // namespace

void Frame::Build() {
    GlyphAtlas::Current().Fit([this] { AddPasses(); });
}

void Frame::AddPasses() {
    if (Scenes::UnloadedSince(m_Unloads)) {
        m_Passes = {};
        m_All = {};
        m_Seen = {};
    }
    m_PassCount = 0;
    m_All.clear();
    for (const Object* scene : Scenes::All()) GatherDrawables(*scene, m_All);
    for (const Camera* camera : Camera::Active()) AddCamera(*camera);
    size_t firstShown = 0;
    for (const Canvas* canvas : Canvas::Active()) {
        constexpr Rect whole{{0, 0}, {1, 1}};
        const Vec2 low = canvas->ScreenToWorld({0, 0}), high = canvas->ScreenToWorld(Screen::Size());
        DrawList& list = AddPass(View::Flat({low, high - low}), whole, whole, Pass::Target::Screen).list;
        canvas->Draw(list);
        list.MergeBatches();
        if (canvas->CoversScreen()) firstShown = m_PassCount - 1;
    }
    for (size_t i = 0; i < firstShown; ++i) m_Passes[i].isHidden = true;
}

Pass& Frame::AddPass(View view, const Rect& screenRegion, const Rect& shown, Pass::Target target, Vec2 resolution) {
    if (m_PassCount == m_Passes.size()) m_Passes.emplace_back();
    Pass& pass = m_Passes[m_PassCount++];
    pass = {std::move(pass.list), target, screenRegion, shown};
    pass.resolution = resolution;
    view.pixels = Vec2(Screen::Size()) * screenRegion.size * resolution;
    pass.list.Begin(view);
    return pass;
}

void Frame::AddCamera(const Camera& camera) {
    const Rect region = Snapped(camera.Region());
    if (region.size.x <= 0 || region.size.y <= 0) return;

    // From the last effect back to the first, each says what the one before it must draw.
    struct Step {
        Material material;
        Rect output;
        Vec2 resolution;
    };
    std::vector<Step> steps;
    Rect shown = region;
    Vec2 resolution(1);
    const auto effects = camera.GetObject().GetAll<ImageEffect>();
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        if (!dynamic_cast<Component&>(**effect).IsActiveAndEnabled()) continue;
        const Material* material = (*effect)->PrepareEffect();
        if (!material || !*material) continue;
        steps.push_back({*material, shown, resolution});
        resolution *= (*effect)->SourceResolution(shown);
        shown = (*effect)->SourceRegion(shown);
    }
    const auto target = [&] { return steps.empty() ? Pass::Target::Screen : Pass::Target::NextPass; };

    const View view = camera.ViewOf(shown);
    m_Seen.clear();
    for (Drawable drawable : m_All) {
        if (!camera.Layers().Has(drawable.layer)) continue;
        drawable.distance = glm::dot(drawable.GetObject().Position() - view.eye, view.forward);
        m_Seen.push_back(drawable);
    }
    Pass& scene = AddPass(view, region, shown, target(), resolution);
    scene.background = camera.Background();
    scene.camera = camera.GetLife();
    DrawSorted(m_Seen, scene.list);
    if (view.IsAlongZ()) scene.list.MergeBatches();
    scene.list.JoinShortPlainRuns();

    while (!steps.empty()) {
        const Step step = std::move(steps.back());
        steps.pop_back();
        Pass& pass = AddPass(View::Flat(step.output), region, step.output, target(), step.resolution);
        pass.camera = camera.GetLife();
        pass.list.Use(step.material, nullptr);
        AddEffectGrid(pass.list, step.output);
    }
}

}  // namespace loam
