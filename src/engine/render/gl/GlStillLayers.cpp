#include "engine/render/gl/GlStillLayers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace loam {
namespace {

// What has just stopped often moves again, and a screen that has just opened is still busy: a drawable joins a layer
// only after half a second alike.
constexpr int SettleFrames = 30;
// Each holds a picture as large as its bounds, so only the one that spares most is kept.
constexpr size_t MostLayers = 1;
// A layer must spare painting at least this share of the pass's pixels, beyond the rectangle that it costs. The
// rectangle is a plain copy, cheaper for each pixel than the scenery that it stands for (the ground reads two textures
// a pixel), so a quarter of the pass pays: the home's backdrop, ground and paving overlap little, and spare about that.
constexpr double LeastGain = 0.25;
// Of a pixel of plain opaque colour, what keeping it in a layer spares.
constexpr double PlainOpaqueShare = 1 / 3.;

using Extent = GlStillLayers::Extent;

struct Piece {
    size_t firstIndex, endIndex, look;
    bool isSettled;
    Extent extent;
};

struct Candidate {
    size_t firstPiece, endPiece;
    Vec2i min, size;
    double gain;
};

// The pixels that the triangles of a batch cover between two indices, as far as they fall inside the pass.
void Measure(const DrawList& list, const DrawList::Batch& batch, size_t first, size_t end, Vec2 size, Extent& extent) {
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    // Plain colour written without blending costs a few times less than the copy of a picture, which reads and blends.
    const double share = !batch.texture && batch.blend == Blend::Opaque ? PlainOpaqueShare : 1;
    for (size_t i = first; i + 2 < end; i += 3) {
        std::array<Vec2, 3> corners;
        bool isBehind = false;
        for (size_t k = 0; k < 3; ++k) {
            const Vec4 clip = list.GetView().ToClip(vertices[indices[i + k]].position, batch.material->isWorld);
            isBehind |= !(clip.w > 0) || !std::isfinite(clip.x) || !std::isfinite(clip.y);
            corners[k] = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        }
        Vec2 low = glm::min(corners[0], glm::min(corners[1], corners[2]));
        Vec2 high = glm::max(corners[0], glm::max(corners[1], corners[2]));
        if (isBehind) low = Vec2(0), high = size;
        low = glm::clamp(low, Vec2(0), size);
        high = glm::clamp(high, Vec2(0), size);
        const Vec2 a = corners[1] - corners[0], b = corners[2] - corners[0];
        const double box = double{high.x - low.x} * (high.y - low.y);
        const double area = isBehind ? box : std::min(box, std::abs(double{a.x} * b.y - double{a.y} * b.x) / 2);
        extent.Add({low, high, area * share});
    }
}

}  // namespace

size_t HashOfBytes(const void* data, size_t size) {
    constexpr std::uint64_t Prime1 = 0x9e3779b185ebca87, Prime2 = 0xc2b2ae3d27d4eb4f, Prime3 = 0x165667b19e3779f9,
                            Prime4 = 0x85ebca77c2b2ae63, Prime5 = 0x27d4eb2f165667c5;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto word = [&](size_t at) {
        std::uint64_t value;
        std::memcpy(&value, bytes + at, sizeof value);
        return value;
    };
    const auto round = [](std::uint64_t lane, std::uint64_t value) {
        return std::rotl(lane + value * Prime2, 31) * Prime1;
    };
    std::uint64_t hash = 0;
    size_t at = 0;
    if (size >= 32) {
        // Written out, since the compiler keeps a loop over the lanes in memory.
        std::uint64_t a = Prime1 + Prime2, b = Prime2, c = 0, d = -Prime1;
        for (; at + 32 <= size; at += 32) {
            a = round(a, word(at));
            b = round(b, word(at + 8));
            c = round(c, word(at + 16));
            d = round(d, word(at + 24));
        }
        hash = std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18);
        for (const std::uint64_t lane : {a, b, c, d}) hash = (hash ^ round(0, lane)) * Prime1 + Prime4;
    } else {
        hash = Prime5;
    }
    hash += size;
    for (; at + 8 <= size; at += 8) hash = std::rotl(hash ^ round(0, word(at)), 27) * Prime1 + Prime4;
    for (; at < size; ++at) hash = std::rotl(hash ^ (bytes[at] * Prime5), 11) * Prime1;
    // Every bit of the input reaches every bit of the result.
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    hash ^= hash >> 32;
    return static_cast<size_t>(hash);
}

// What the last plan did not meet is gone by now, and a drawable met twice in one plan starts again.
GlStillLayers::Still& GlStillLayers::Meet(const void* owner, size_t look) {
    auto [entry, isNew] = m_Still.try_emplace(owner);
    Still& still = entry->second;
    if (!isNew && still.plan + 1 == m_Plans && still.look == look)
        still.frames = std::min(still.frames + 1, SettleFrames);
    else
        still = {look};
    still.plan = m_Plans;
    return still;
}

std::span<const GlStillLayers::Run> GlStillLayers::Plan(const Pass& pass, Vec2i size,
                                                        std::span<const size_t> batchLooks, bool hasOwnPicture) {
    const DrawList& list = pass.list;
    const auto marks = list.Pieces();
    const auto vertices = list.Vertices();
    const auto extraUVs = list.VertexExtraUVs();
    const auto indices = list.Indices();
    const auto batches = list.Batches();

    // What changes the look of every piece at once.
    size_t scene = HashOf(list.GetView());
    scene = MixHash(scene, HashOf(pass.background));
    scene = MixHash(scene, HashOf(size));

    ++m_Plans;
    std::vector<Piece> pieces;
    // Merged batches take triangles across the drawables' marks, so each batch is a piece of its own; its look is that
    // of the vertices that its triangles use.
    for (size_t b = 0; marks.empty() && b < batches.size(); ++b) {
        const DrawList::Batch& each = batches[b];
        if (each.indexCount == 0) continue;
        const auto own = indices.subspan(each.firstIndex, each.indexCount);
        // The vertices come in runs that a drawable added one after another, each hashed once. What the batch paints
        // follows from those runs and from where in them each index points, not from where the runs lie in the list:
        // a drawable of another batch before them that adds a corner more leaves this one as it was.
        m_VertexRuns.clear();
        m_RunOfIndex.resize(own.size());
        for (size_t k = 0; k < own.size(); ++k) {
            const std::uint32_t index = own[k];
            if (m_VertexRuns.empty() || index + 1 < m_VertexRuns.back().first || index > m_VertexRuns.back().second + 1)
                m_VertexRuns.emplace_back(index, index);
            auto& [low, high] = m_VertexRuns.back();
            low = std::min(low, index);
            high = std::max(high, index);
            m_RunOfIndex[k] = m_VertexRuns.size() - 1;
        }
        for (size_t k = 0; k < own.size(); ++k)
            m_RunOfIndex[k] = m_RunOfIndex[k] << 32 | (own[k] - m_VertexRuns[m_RunOfIndex[k]].first);
        size_t look = MixHash(MixHash(scene, batchLooks[b]), HashOf(std::span<const std::uint64_t>(m_RunOfIndex)));
        for (const auto& [low, high] : m_VertexRuns) {
            look = MixHash(look, HashOf(vertices.subspan(low, high - low + 1)));
            if (low < extraUVs.size())
                look = MixHash(look, HashOf(extraUVs.subspan(low, std::min<size_t>(high + 1, extraUVs.size()) - low)));
        }
        const bool canKeep = each.blend != Blend::Additive && !each.material->usesDepth;
        Still& still = Meet(&batches[b], look);
        const size_t end = each.firstIndex + each.indexCount;
        Piece& piece = pieces.emplace_back(Piece{each.firstIndex, end, look, canKeep && still.frames >= SettleFrames});
        if (piece.isSettled) {
            if (!still.extent) Measure(list, each, each.firstIndex, end, size, still.extent.emplace());
            piece.extent = *still.extent;
        }
    }
    size_t batch = 0;
    for (size_t i = 0; i < marks.size(); ++i) {
        const DrawList::Piece& mark = marks[i];
        const bool isLast = i + 1 == marks.size();
        const size_t end = isLast ? indices.size() : marks[i + 1].firstIndex;
        const size_t endVertex = isLast ? vertices.size() : marks[i + 1].firstVertex;
        if (end == mark.firstIndex) continue;

        size_t look = MixHash(scene, HashOf(vertices.subspan(mark.firstVertex, endVertex - mark.firstVertex)));
        if (mark.firstVertex < extraUVs.size())
            look = MixHash(look, HashOf(extraUVs.subspan(mark.firstVertex,
                                                         std::min(endVertex, extraUVs.size()) - mark.firstVertex)));
        for (size_t k = mark.firstIndex; k < end; ++k) look = MixHash(look, indices[k] - mark.firstVertex);

        while (batch < batches.size() && batches[batch].firstIndex + batches[batch].indexCount <= mark.firstIndex)
            ++batch;
        bool canKeep = true;
        for (size_t b = batch; b < batches.size() && batches[b].firstIndex < end; ++b) {
            look = MixHash(MixHash(look, batchLooks[b]),
                           std::max(batches[b].firstIndex, mark.firstIndex) - mark.firstIndex);
            // Adding light is not the same when done to a picture of nothing, and depth is not kept in a layer. What is
            // opaque writes solid pixels, as its material promises, so it blends in a layer as it covers in the pass.
            canKeep &= batches[b].blend != Blend::Additive && !batches[b].material->usesDepth;
        }

        Still& still = Meet(mark.owner, look);
        Piece& piece = pieces.emplace_back(Piece{mark.firstIndex, end, look, canKeep && still.frames >= SettleFrames});
        if (piece.isSettled) {
            if (!still.extent) {
                still.extent.emplace();
                for (size_t b = batch; b < batches.size() && batches[b].firstIndex < end; ++b) {
                    const size_t first = std::max(batches[b].firstIndex, mark.firstIndex);
                    Measure(list, batches[b], first, std::min(batches[b].firstIndex + batches[b].indexCount, end), size,
                            *still.extent);
                }
            }
            piece.extent = *still.extent;
        }
    }
    std::erase_if(m_Still, [&](const auto& each) { return each.second.plan != m_Plans; });

    // Runs of settled pieces that spare enough painting.
    std::vector<Candidate> candidates;
    const double passArea = double{1} * size.x * size.y;
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first;
        Extent extent;
        while (end < pieces.size() && pieces[end].isSettled) extent.Add(pieces[end++].extent);
        if (end == first) {
            ++first;
            continue;
        }
        const Vec2i min(glm::floor(extent.low)), max(glm::ceil(extent.high));
        const Vec2i bounds = glm::max(max - min, 0);
        const double gain = extent.area - double{1} * bounds.x * bounds.y;
        if (gain >= LeastGain * passArea) candidates.push_back({first, end, min, bounds, gain});
        first = end;
    }
    std::ranges::sort(candidates, std::greater{}, &Candidate::gain);
    if (candidates.size() > MostLayers) candidates.resize(MostLayers);
    std::ranges::sort(candidates, {}, &Candidate::firstPiece);

    // Each keeps the layer that already shows it, or gets a new one.
    std::vector<Layer*> kept;
    m_Runs.clear();
    size_t cursor = 0;
    for (const Candidate& candidate : candidates) {
        const size_t firstIndex = pieces[candidate.firstPiece].firstIndex;
        const size_t endIndex = pieces[candidate.endPiece - 1].endIndex;
        const bool isOnBackground = hasOwnPicture && firstIndex == 0;
        size_t content = MixHash(scene, isOnBackground);
        content = MixHash(content, HashOf(candidate.min));
        content = MixHash(content, HashOf(candidate.size));
        for (size_t i = candidate.firstPiece; i < candidate.endPiece; ++i) content = MixHash(content, pieces[i].look);

        auto layer = std::ranges::find_if(m_Layers, [&](const Layer& each) {
            return each.content == content && std::ranges::find(kept, &each) == kept.end();
        });
        if (layer == m_Layers.end()) {
            layer = m_Layers.emplace(m_Layers.end());
            layer->min = candidate.min;
            layer->size = candidate.size;
            layer->isOnBackground = isOnBackground;
            layer->content = content;
        }
        kept.push_back(&*layer);

        if (cursor < firstIndex) m_Runs.push_back({cursor, firstIndex});
        m_Runs.push_back({firstIndex, endIndex, &*layer});
        cursor = endIndex;
    }
    if (cursor < indices.size()) m_Runs.push_back({cursor, indices.size()});
    m_Layers.remove_if([&](const Layer& layer) { return std::ranges::find(kept, &layer) == kept.end(); });
    return m_Runs;
}

void GlStillLayers::Clear() {
    m_Still.clear();
    m_Layers.clear();
    m_Runs.clear();
}

}  // namespace loam
