#include "engine/render/gl/GlTextureCache.h"

#include "engine/core/Errors.h"
#include "engine/platform/Heap.h"
#include "engine/render/PackedPicture.h"
#include "engine/scene/Scenes.h"

namespace loam {
namespace {

size_t BytesOf(const Texture& texture) {
    const size_t pixels = size_t{1} * texture.size.x * texture.size.y;
    if (texture.resource.empty()) return pixels;
    // A mask has a quarter of the pixels, with two bytes each.
    return 4 * pixels + (texture.maskResource.empty() ? 0 : pixels / 2);
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint32_t white = ~0u, clear = 0;
    m_White.SetRgba({1, 1}, &white);
    m_NoMask.SetRgba({1, 1}, &clear);
}

void GlTextureCache::Clear() {
    if (!m_Entries.empty()) {
        m_Entries.clear();
        LetTheDriverLetGo();
    }
    m_ScreenStart = m_Frame;
    m_Unloads = 0;
}

void GlTextureCache::MakeReady(const Frame& frame) {
    ++m_Frame;
    std::vector<const Texture*> stale;
    for (const Pass& pass : frame.Passes()) {
        for (const DrawList::Batch& batch : pass.list.Batches()) {
            if (!batch.texture) continue;
            Entry& entry = m_Entries[batch.texture];
            entry.lastFrame = m_Frame;
            entry.bytes = BytesOf(*batch.texture);
            if (std::exchange(entry.revision, batch.texture->revision) != batch.texture->revision)
                stale.push_back(batch.texture);
        }
    }
    LetGoOfTheLastScreen();
    if (stale.empty()) return;

    KeepToBudget();
    // The pages are unpacked side by side, and each band is put into its texture as it comes.
    std::vector<PackedPicture> pages;
    std::vector<GlTexture*> into;
    const auto add = [&](GlTexture& texture, const std::string& resource, bool isRedGreen) {
        const bool isBlueFirst = !isRedGreen && GlTexture::TakesBlueFirst();
        const auto order = isBlueFirst ? PackedPicture::Order::BlueFirst : PackedPicture::Order::RedFirst;
        texture.SetPackedSize(pages.emplace_back(resource, order).Size(), isRedGreen);
        into.push_back(&texture);
    };
    for (const Texture* texture : stale) {
        Guarded([&] {
            Entry& entry = m_Entries.at(texture);
            if (texture->resource.empty()) return entry.color.SetCoverage(*texture);
            add(entry.color, texture->resource, false);
            if (!texture->maskResource.empty()) add(entry.mask.emplace(), texture->maskResource, true);
        });
    }
    const auto errors =
        PackedPicture::ReadBandsTogether(pages, [&](size_t page, int firstRow, int rows, const std::uint8_t* pixels) {
            into[page]->PutBand(firstRow, rows, pixels);
        });
    for (const std::exception_ptr& error : errors)
        if (error) Guarded([&] { std::rethrow_exception(error); });
}

bool GlTextureCache::IsReady(const Frame& frame) const {
    if (int unloads = m_Unloads; Scenes::UnloadedSince(unloads)) return false;
    for (const Pass& pass : frame.Passes()) {
        for (const DrawList::Batch& batch : pass.list.Batches()) {
            if (!batch.texture) continue;
            const auto entry = m_Entries.find(batch.texture);
            if (entry == m_Entries.end() || entry->second.revision != batch.texture->revision) return false;
        }
    }
    return true;
}

void GlTextureCache::KeepToBudget() {
    size_t bytes = 0, freed = 0;
    for (const auto& [texture, entry] : m_Entries) bytes += entry.bytes;
    while (bytes > BudgetBytes) {
        const auto oldest =
            std::ranges::min_element(m_Entries, {}, [](const auto& each) { return each.second.lastFrame; });
        if (oldest->second.lastFrame == m_Frame) break;
        bytes -= oldest->second.bytes;
        freed += oldest->second.bytes;
        m_Entries.erase(oldest);
    }
    // Pages are let go when the screen changes wholly. What the heaps then hold free is returned before the new pages
    // are read, so that the two do not add up.
    if (freed > 0) TrimHeaps();
}

void GlTextureCache::LetGoOfTheLastScreen() {
    if (!Scenes::UnloadedSince(m_Unloads)) return;
    const std::int64_t lastStart = std::exchange(m_ScreenStart, m_Frame);
    if (std::erase_if(m_Entries, [&](const auto& each) { return each.second.lastFrame < lastStart; }) > 0) TrimHeaps();
}

std::pair<const GlTexture*, const GlTexture*> GlTextureCache::Bind(const Texture* texture) const {
    const Entry* entry = texture ? &m_Entries.at(texture) : nullptr;
    const GlTexture& color = entry ? entry->color : m_White;
    const GlTexture& mask = entry && entry->mask ? *entry->mask : m_NoMask;
    glActiveTexture(GL_TEXTURE1);
    mask.Bind();
    glActiveTexture(GL_TEXTURE0);
    color.Bind();
    return {&color, &mask};
}

// Mesa's software driver keeps what each of its last pictures used until it paints another in that one's place, and it
// takes the first place that is free. The first frames of a run are plain, and would reuse one place again and again
// while the others kept the last run's pages, until a frame as busy as the last run's came, after the new pages had
// been read. Two empty pictures handed over at once take the places that hold them; then the driver is left idle again.
void GlTextureCache::LetTheDriverLetGo() {
    for (int i = 0; i < 2; ++i) {
        m_Scratch.Bind({1, 1}, false);
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }
    glFinish();
    TrimHeaps();
}

}  // namespace loam
