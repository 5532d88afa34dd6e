/*
 * Turns SVG text into pixels, reworks those pixels and packs them for the engine. FromSvg converts
 * cairo's premultiplied output to straight alpha once, so the methods after it can take colour and
 * alpha apart. Halved and Bleed both average through Mean, which weighs colours by alpha so that
 * clear pixels don't darken an edge. Bleed changes only the colour of clear pixels, so what is
 * painted looks the same after it.
 */
#include "Raster.h"

#include <memory>
#include <stdexcept>

#include <librsvg/rsvg.h>

#include "engine/render/PackedPicture.h"

namespace loam {

// The cast makes the product a size_t, so a large picture does not overflow an int.
Raster::Raster(Vec2i size, Pixel fill) : m_Size(size), m_Pixels(static_cast<size_t>(size.x) * size.y, fill) {}

Raster Raster::FromSvg(std::string_view svg, Vec2i size) {
    const std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y),
                                                   cairo_surface_destroy);
    const std::shared_ptr<cairo_t> cairo(cairo_create(surface.get()), cairo_destroy);
    GError* error = nullptr;
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error)) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
        rsvg_handle_render_document(handle, cairo.get(), &viewport, &error);
        g_object_unref(handle);
    }
    // Parsing and rendering share this one error. The temporary pointer frees it only after the
    // exception has copied the message.
    if (error) throw std::runtime_error(std::shared_ptr<GError>(error, g_error_free)->message);

    cairo_surface_flush(surface.get());
    Raster picture(size);
    // ARGB32 rows have no padding, so one pointer can run through the surface in step with
    // m_Pixels.
    const auto* source = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    for (Pixel& pixel : picture.m_Pixels) {
        const std::uint32_t argb = *source++, alpha = argb >> 24;
        // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (64 *
        // 255 + 64) / 128 = 128. It divides by alpha, so it may run only for pixels that are not
        // clear.
        const auto straight = [&](int shift) { return ((argb >> shift & 255) * 255 + alpha / 2) / alpha; };
        if (alpha) pixel = Pixel(straight(16), straight(8), straight(0), alpha);
    }
    return picture;
}

std::pair<Vec2i, Vec2i> Raster::PaintedArea() const {
    Vec2i low = m_Size, high(0);
    for (int y = 0; y < m_Size.y; ++y)
        for (int x = 0; x < m_Size.x; ++x) {
            if (!At(x, y).a) continue;
            low = glm::min(low, Vec2i(x, y));
            high = glm::max(high, Vec2i(x + 1, y + 1));
        }
    // `high` lies one past the last painted pixel, so a lone pixel at (3, 5) gives the size (1,
    // 1). With nothing painted the difference is negative and becomes zero, and the corner is then
    // just m_Size.
    return {low, glm::max(high - low, 0)};
}

// Alpha and the colour of clear pixels count too: two clear pixels with different hidden colours
// are not one colour.
std::optional<Raster::Pixel> Raster::OnlyColor(Vec2i corner, Vec2i size) const {
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    const std::vector<Pixel> pixels = Cut(corner, size).m_Pixels;
    return std::ranges::count(pixels, pixels[0]) == std::ssize(pixels) ? std::optional(pixels[0]) : std::nullopt;
}

// The picture needs at least one pixel, or the clamp has no valid range.
Raster Raster::Cut(Vec2i corner, Vec2i size) const {
    Raster cut(size);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            cut.At(x, y) = At(std::clamp(corner.x + x, 0, m_Size.x - 1), std::clamp(corner.y + y, 0, m_Size.y - 1));
    return cut;
}

namespace {

// The mean of some pixels, in which each colour counts by its alpha.
struct Mean {
    void Add(Raster::Pixel pixel) {
        colors += glm::ivec3(pixel) * static_cast<int>(pixel.a);
        alphas += pixel.a;
    }
    Raster::Pixel WithAlpha(int alpha) const { return {alphas ? colors / alphas : colors, alpha}; }

    glm::ivec3 colors{0};
    int alphas = 0;
};

}  // namespace

Raster Raster::Halved() const {
    // An odd last row or column is dropped: 5 x 3 becomes 2 x 1.
    Raster half(m_Size / 2);
    for (int y = 0; y < half.m_Size.y; ++y)
        for (int x = 0; x < half.m_Size.x; ++x) {
            Mean mean;
            for (int i = 0; i < 4; ++i) mean.Add(At(2 * x + i % 2, 2 * y + i / 2));
            // Alpha rounds up, so a single pixel of alpha 1 among four still gives (1 + 3) / 4 =
            // 1. Four clear pixels give clear black, so colour that Bleed has spread does not
            // survive halving.
            half.At(x, y) = mean.WithAlpha((mean.alphas + 3) / 4);
        }
    return half;
}

void Raster::Bleed(int distance) {
    // In this copy a pixel that has got its colour counts as painted.
    Raster spread = *this;
    for (int step = 0; step < distance; ++step) {
        // Each step reads from a copy, so colour moves one pixel a step. Reading from `spread`
        // itself would carry it along a whole row at once.
        const Raster before = spread;
        for (int y = 0; y < m_Size.y; ++y)
            for (int x = 0; x < m_Size.x; ++x) {
                if (before.At(x, y).a) continue;
                Mean mean;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, m_Size.y - 1); ++v)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, m_Size.x - 1); ++u) mean.Add(before.At(u, v));
                if (!mean.alphas) continue;
                // Alpha 1 only marks the pixel as a source for the next step; the picture itself
                // keeps alpha 0.
                spread.At(x, y) = mean.WithAlpha(1);
                At(x, y) = mean.WithAlpha(0);
            }
    }
}

void Raster::MakeOpaque() {
    for (Pixel& pixel : m_Pixels) pixel.a = 255;
}

// Overwrites without blending, clear pixels included. The source must fit inside the picture at
// that corner, as nothing is clipped.
void Raster::Paste(const Raster& source, Vec2i corner) {
    for (int y = 0; y < source.m_Size.y; ++y)
        std::copy_n(&source.At(0, y), source.m_Size.x, &At(corner.x, corner.y + y));
}

std::string Raster::Pack() const {
    Picture picture{.size = m_Size};
    // The packed picture takes its bottom row first, the reverse of the order here.
    for (int y = m_Size.y - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(&At(0, y));
        picture.pixels.insert(picture.pixels.end(), row, row + sizeof(Pixel) * m_Size.x);
    }
    return PackedPicture::Pack(std::move(picture));
}

}  // namespace loam
