// Keeps on the card the textures that frames need. Each is uploaded when first drawn. Beyond a budget, those that have
// gone longest undrawn make room for it, so memory does not grow with the places that a player has seen. When a scene
// is unloaded, those that no frame has drawn since the scene before it was unloaded go at once: a switch unloads the
// old screen and then the cover that hid the change, so the pages that only the old screen drew do not stay beside
// those of the new one. Textures of a run that has ended leave memory before the next run reads any.
#pragma once

#include <optional>
#include <unordered_map>

#include "engine/render/Frame.h"
#include "engine/render/gl/GlObjects.h"

namespace loam {

class GlTextureCache {
public:
    // A little less than the Home draws with its fullest popups, so that a page that a screen, tab or popup no longer
    // shows gives way as soon as another is read. A frame that needs more gets it.
    static constexpr size_t BudgetBytes = 48 << 20;

    GlTextureCache();

    // Uploads what the frame lacks. A texture that cannot be read is reported as an error, once.
    void MakeReady(const Frame& frame);
    // Whether MakeReady would find nothing to upload or let go of.
    bool IsReady(const Frame& frame) const;
    // A texture of the frame made ready, and its mask on the second unit. Null is plain white. Gives the two.
    std::pair<const GlTexture*, const GlTexture*> Bind(const Texture* texture) const;
    // The framebuffer that it leaves bound is not the one that was.
    void Clear();

private:
    struct Entry {
        GlTexture color;
        std::optional<GlTexture> mask;
        std::optional<int> revision;
        size_t bytes = 0;
        std::int64_t lastFrame = 0;
    };

    void KeepToBudget();
    void LetGoOfTheLastScreen();
    void LetTheDriverLetGo();

    GlTexture m_White, m_NoMask;
    GlTarget m_Scratch;
    std::unordered_map<const Texture*, Entry> m_Entries;
    std::int64_t m_Frame = 0;
    // The frame in which a scene was last seen unloaded, and how many the run had unloaded then.
    std::int64_t m_ScreenStart = 0;
    int m_Unloads = 0;
};

}  // namespace loam
