// Keeps what a pass paints alike frame after frame as pictures of its own. A run of drawables that has stayed the same
// for a while is painted once into a picture as large as its bounds, and from then on as one rectangle from that
// picture. Without a graphics card a frame costs what it paints, and big scenery in overlapping layers is most of it.
#pragma once

#include <cstdint>
#include <limits>
#include <list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Frame.h"
#include "engine/render/gl/GlObjects.h"

namespace loam {

// Folds a value into a hash.
inline size_t MixHash(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
}

// Of bytes, every one of which counts. The painter hashes every vertex of a frame, some of them twice, so this takes
// four words at a time in four independent lanes, about twice as fast as the standard library's string hash.
size_t HashOfBytes(const void* data, size_t size);

template <class T>
size_t HashOf(std::span<T> items) {
    return HashOfBytes(items.data(), items.size_bytes());
}

// Of a value without padding.
template <class T>
size_t HashOf(const T& value) {
    return HashOf(std::span(&value, 1));
}

class GlStillLayers {
public:
    struct Layer {
        GlTarget target;
        // In the pass's pixels, from the lower left.
        Vec2i min{0}, size{0};
        // Painted over the pass's background and copied in place, or painted over nothing and blended.
        bool isOnBackground = false;
        // Whether the target holds the picture yet.
        bool isPainted = false;
        // Of all that the picture shows.
        size_t content = 0;
    };
    // What stretch of the pass a drawable, or a run of them, covers.
    struct Extent {
        void Add(const Extent& other) {
            low = glm::min(low, other.low);
            high = glm::max(high, other.high);
            area += other.area;
        }

        Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        // Of its triangles, each counted only within the pass, and as much less as painting it costs less than a copy.
        double area = 0;
    };
    // A stretch of the pass's indices, painted from a layer or, without one, as it is.
    struct Run {
        size_t firstIndex = 0, endIndex = 0;
        Layer* layer = nullptr;
    };

    // Splits a pass into runs, in painting order. The pass paints `size` pixels: a picture of its own cleared to its
    // background, when `hasOwnPicture`, or else over what lies below it. `batchLooks` tells, for each batch, what its
    // look depends on besides its triangles: shader, values and texture.
    std::span<const Run> Plan(const Pass& pass, Vec2i size, std::span<const size_t> batchLooks,
                              bool hasOwnPicture = true);
    // Lets every layer go, for when textures and materials may have been replaced.
    void Clear();

private:
    struct Still {
        size_t look = 0;
        int frames = 0;
        // Measured once it has settled, and good for as long as its look holds.
        std::optional<Extent> extent;
        // The last plan that met it.
        std::uint64_t plan = 0;
    };

    // Of the drawables of the last plan. They are updated in place, so that a pass whose drawables stay costs no
    // allocation for each of them in every frame.
    std::unordered_map<const void*, Still> m_Still;
    std::uint64_t m_Plans = 0;
    // The record of a drawable met in this plan with this look, one frame further settled if the last plan met it so.
    Still& Meet(const void* owner, size_t look);
    // Kept where they are, since runs point at them.
    std::list<Layer> m_Layers;
    std::vector<Run> m_Runs;
    // Of the batch being looked at, kept for their memory: the runs of vertices that it uses, and for each index its
    // run and its place in that run.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_VertexRuns;
    std::vector<std::uint64_t> m_RunOfIndex;
};

}  // namespace loam
