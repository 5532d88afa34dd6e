#include "engine/render/Frame.h"

#include <atomic>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"

namespace loam {
namespace {

// The region inside the screen, with its edges on whole pixels.
Rect Snapped(const Rect& region) {
    const Vec2 size = Screen::Size();
    const auto snap = [&](Vec2 point) { return glm::round(glm::clamp(point, 0.f, 1.f) * size) / size; };
    return {snap(region.min), snap(region.Max()) - snap(region.min)};
}

}  // namespace

// An effect is drawn as a grid whose positions are viewport points, so that its shader can do smooth distortions at
// the corners instead of at every pixel. Each cell has corners of its own, which all carry the cell's lower left and
// upper right viewport points, and which corner each is: its shader can then give the cell one straight mapping, which
// Mesa's software driver paints as a rectangle on its fast path.
size_t Frame::AddEffectGrid(DrawList& list, const Rect& region, const ImageEffect& effect, const Life& life,
                            const Rect& source) {
    if (m_EffectGridCount == m_EffectGrids.size()) m_EffectGrids.emplace_back();
    EffectGrid& grid = m_EffectGrids[m_EffectGridCount++];
    if (grid.corners.empty() || grid.region != region) {
        constexpr int Cells = 24;
        grid = {.region = region, .version = grid.version + 1};
        const auto point = [&](int x, int y) { return region.min + region.size * Vec2(x, y) / Vec2(Cells); };
        for (int i = 0; i < Cells * Cells; ++i) {
            const int x = i % Cells, y = i / Cells;
            const auto first = static_cast<std::uint16_t>(grid.corners.size());
            for (int corner = 0; corner < 4; ++corner) {
                const Vec2 at = point(x + corner % 2, y + corner / 2);
                grid.corners.push_back({{at, 0}, at});
                grid.cells.push_back({point(x, y), point(x + 1, y + 1), Vec2(corner % 2, corner / 2)});
            }
            for (const int step : {0, 1, 2, 2, 1, 3}) grid.indices.push_back(static_cast<std::uint16_t>(first + step));
        }
    }
    list.AddTriangles(Mat4(1), grid.corners, grid.indices, grid.cells, grid.memo, grid.version);
    // A cell reads at most what the effect maps it to, and what the straight mapping that fits its corners does, as
    // a shader may take for it (see Shaders/RoundHorizon). A point is a region of no size.
    if (grid.reads.empty() || grid.effect != life || grid.aspect != Screen::Aspect() || grid.source != source) {
        grid.effect = life;
        grid.aspect = Screen::Aspect();
        grid.source = source;
        grid.reads.clear();
        const auto at = [&](Vec2 point) { return effect.SourceRegion({point, Vec2(0)}).min; };
        for (size_t first = 0; first < grid.cells.size(); first += 4) {
            const ExtraUVs& cell = grid.cells[first];
            const Vec2 low = cell[0], high = cell[1];
            const Rect mapped = effect.SourceRegion({low, high - low});
            const Vec2 lowLeft = at(low), lowRight = at({high.x, low.y}), highLeft = at({low.x, high.y}),
                       highRight = at(high);
            const Vec2 middle = (lowLeft + lowRight + highLeft + highRight) / 4.f;
            const Vec2 alongX = (lowRight + highRight - lowLeft - highLeft) / 4.f;
            const Vec2 alongY = (highLeft + highRight - lowLeft - lowRight) / 4.f;
            Vec2 min = mapped.min, max = mapped.Max();
            for (const float x : {-1.f, 1.f}) {
                for (const float y : {-1.f, 1.f}) {
                    min = glm::min(min, middle + alongX * x + alongY * y);
                    max = glm::max(max, middle + alongX * x + alongY * y);
                }
            }
            grid.reads.push_back({min, max - min});
        }
    }
    return m_EffectGridCount - 1;
}

void Frame::Build() {
    // Counted over all frames, so that no two builds share a number.
    static std::atomic<std::uint64_t> builds = 0;
    m_Build = ++builds;
    GlyphAtlas::Current().Fit([this] { AddPasses(); });
}

void Frame::AddPasses() {
    if (Scenes::UnloadedSince(m_Unloads)) {
        m_Passes = {};
        m_Drawables.Forget();
        m_Seen = {};
        m_EffectGrids = {};
    }
    m_PassCount = 0;
    m_EffectGridCount = 0;
    m_GridPasses.clear();
    m_Drawables.Gather(Scenes::All(), m_Build);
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
    // The grids stay where they are once all are added.
    for (const auto& [pass, grid] : m_GridPasses) m_Passes[pass].cellReads = m_EffectGrids[grid].reads;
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
        const ImageEffect* effect;
        Life life;
        Rect source;
    };
    std::vector<Step> steps;
    Rect shown = region;
    Vec2 resolution(1);
    const auto effects = camera.GetObject().GetAll<ImageEffect>();
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        const Component& component = dynamic_cast<Component&>(**effect);
        if (!component.IsActiveAndEnabled()) continue;
        const Material* material = (*effect)->PrepareEffect();
        if (!material || !*material) continue;
        const Rect output = shown;
        const Vec2 outputResolution = resolution;
        resolution *= (*effect)->SourceResolution(shown);
        shown = (*effect)->SourceRegion(shown);
        steps.push_back({*material, output, outputResolution, *effect, component.GetLife(), shown});
    }
    const auto target = [&] { return steps.empty() ? Pass::Target::Screen : Pass::Target::NextPass; };

    const View view = camera.ViewOf(shown);
    m_Seen.clear();
    for (Drawable drawable : m_Drawables.All()) {
        if (!camera.Layers().Has(drawable.layer)) continue;
        drawable.distance = glm::dot(drawable.GetObject().Position() - view.eye, view.forward);
        if (drawable.group) drawable.distance -= drawable.group->Ahead();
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
        m_GridPasses.emplace_back(m_PassCount - 1,
                                  AddEffectGrid(pass.list, step.output, *step.effect, step.life, step.source));
    }
}

}  // namespace loam
