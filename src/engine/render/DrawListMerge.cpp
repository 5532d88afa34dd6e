/*
 * Cuts a finished list's draw calls in two separate steps. The first bounds each batch in X and Y,
 * gathers batches into groups and rewrites the indices group by group, while the vertices stay
 * where they are. The second leaves the indices alone and folds neighbouring batches together,
 * which needs their index ranges to follow one another.
 */
#include <limits>

#include "engine/render/DrawList.h"

namespace loam {
namespace {

// Indices that move together, and the bounds of their triangles.
struct Span {
    // The comparisons are strict, so spans that only share an edge do not overlap.
    bool Overlaps(const Span& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }

    size_t first, count;
    // Inverted until a vertex widens them, so a span without indices overlaps nothing.
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
};

struct Group {
    bool Takes(const DrawList::Batch& other) const {
        return batch.material == other.material && batch.texture == other.texture && batch.blend == other.blend &&
               batch.hasExtraUVs == other.hasExtraUVs;
    }

    DrawList::Batch batch;
    std::vector<Span> spans;
};

}  // namespace

void DrawList::MergeBatches() {
    m_Pieces.clear();
    std::vector<Group> groups;
    for (const Batch& batch : m_Batches) {
        Span span{batch.firstIndex, batch.indexCount};
        for (const std::uint32_t index : Indices().subspan(span.first, span.count)) {
            span.low = glm::min(span.low, Vec2(m_Vertices[index].position));
            span.high = glm::max(span.high, Vec2(m_Vertices[index].position));
        }
        Group* earliest = nullptr;
        // Walks back from the group painted last. The match comes before the overlap test, since a
        // span may join a group it overlaps: it is appended, so still painted later. Given picture
        // A, text B and picture C, C joins A if clear of B; otherwise the walk ends at B and C
        // starts a group.
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            if (group->Takes(batch)) earliest = &*group;
            if (std::ranges::any_of(group->spans, [&](const Span& other) { return span.Overlaps(other); })) break;
        }
        (earliest ? *earliest : groups.emplace_back(Group{batch})).spans.push_back(span);
    }

    // The two keep their memory from frame to frame, as the list does.
    std::swap(m_Indices, m_UnmergedIndices);
    const std::vector<std::uint32_t>& indices = m_UnmergedIndices;
    m_Indices.clear();
    m_Batches.clear();
    for (auto& [batch, spans] : groups) {
        batch.firstIndex = m_Indices.size();
        for (const Span& span : spans)
            m_Indices.insert(m_Indices.end(), &indices[span.first], &indices[span.first] + span.count);
        batch.indexCount = m_Indices.size() - batch.firstIndex;
        m_Batches.push_back(std::move(batch));
    }
}

void DrawList::JoinShortPlainRuns() {
    // About one small figure: a longer run of plain ones spares more painting than its two draw calls cost.
    constexpr size_t MostIndices = size_t{3} * 32;
    const auto joins = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && a.blend == b.blend && a.hasExtraUVs == b.hasExtraUVs &&
               a.firstIndex + a.indexCount == b.firstIndex;
    };
    // The batches kept so far are the first `kept`, joined in place.
    size_t kept = 0;
    for (Batch& batch : m_Batches) {
        // For own, plain, own, plain, own, the third batch folds into the first and leaves `kept`
        // at 1, so the last two can fold in as well.
        if (kept >= 2) {
            Batch &own = m_Batches[kept - 2], &plain = m_Batches[kept - 1];
            if (own.material->plain && own.material->plain == plain.material && plain.indexCount <= MostIndices &&
                batch.material == own.material && joins(own, plain) && joins(plain, batch)) {
                own.indexCount += plain.indexCount + batch.indexCount;
                --kept;
                continue;
            }
        }
        // `kept` never passes the batch being read, so no unread batch is overwritten.
        if (&m_Batches[kept] != &batch) m_Batches[kept] = std::move(batch);
        ++kept;
    }
    m_Batches.erase(m_Batches.begin() + static_cast<std::ptrdiff_t>(kept), m_Batches.end());
}

}  // namespace loam
