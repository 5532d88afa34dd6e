// Everything that one picture shows, as passes in painting order. Building it changes nothing in the game and needs
// no graphics context; it points at textures, so paint it before the run ends.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Sorting.h"

namespace loam {

class Camera;
class ImageEffect;

struct Pass {
    enum class Target {
        Screen,
        // A picture that the next pass reads in place of its textures.
        NextPass
    };

    DrawList list;
    Target target = Target::Screen;
    // The part of the screen that the camera paints, in viewport units.
    Rect screenRegion{{0, 0}, {1, 1}};
    // The part of the viewport that this pass's view shows.
    Rect shown{{0, 0}, {1, 1}};
    Color background{0, 0, 0, 0};
    // The pixels of a picture for the next pass, for each pixel of the screen region.
    Vec2 resolution{1};
    // Under a canvas that covers the screen: its textures are made ready, but it is not painted.
    bool isHidden = false;
    // Of the camera that paints it, which tells the pictures of one camera from those of another.
    Life camera;
    // Of an effect's pass, drawn as a grid of cells of two triangles each: for each cell, the part of the picture that
    // it reads, in the viewport units of `shown` of the pass before.
    std::span<const Rect> cellReads;
};

class Frame {
public:
    void Build();
    std::span<const Pass> Passes() const { return std::span(m_Passes).first(m_PassCount); }
    // Tells one build from every other, of this frame or another, so that what is worked out from the passes can tell
    // whether they are still the same.
    std::uint64_t BuildNumber() const { return m_Build; }

private:
    // The corners of an effect's grid, and what the list made of them, which stay the same while its region does.
    struct EffectGrid {
        Rect region;
        std::vector<Corner> corners;
        std::vector<ExtraUVs> cells;
        std::vector<std::uint16_t> indices;
        DrawList::Memo memo;
        std::uint64_t version = 0;
        // What each cell reads, and what that was worked out for. The effect is told by its life, which this keeps
        // from being handed to another: a new effect may be made where a destroyed one was.
        std::vector<Rect> reads;
        Life effect;
        float aspect = 0;
        Rect source;
    };

    void AddPasses();
    // Returns the grid's index.
    size_t AddEffectGrid(DrawList& list, const Rect& region, const ImageEffect& effect, const Life& life,
                         const Rect& source);
    Pass& AddPass(View view, const Rect& screenRegion, const Rect& shown, Pass::Target target,
                  Vec2 resolution = Vec2(1));
    void AddCamera(const Camera& camera);

    // Kept from frame to frame for their memory, until a scene is unloaded: a busy battle grows the lists to several
    // times what the home needs.
    std::vector<Pass> m_Passes;
    size_t m_PassCount = 0;
    DrawableGathering m_Drawables;
    std::vector<Drawable> m_Seen;
    // One for each effect of the frame, in order.
    std::vector<EffectGrid> m_EffectGrids;
    size_t m_EffectGridCount = 0;
    // The passes drawn as each grid, by index.
    std::vector<std::pair<size_t, size_t>> m_GridPasses;
    int m_Unloads = 0;
    std::uint64_t m_Build = 0;
};

}  // namespace loam
