/*
 * Lays out captioned entries in rows and paints them to a PNG with cairo. Add fixes an entry's
 * horizontal place at once, but its foot only gets a height in EndRow, when the tallest entry of
 * the row is known. Write closes the last row, which settles the height of the page, and then
 * paints. Stamps count y upwards and cairo downwards, so the flip happens in Paint, while PageOf
 * keeps each texture's converted pixels for later stamps.
 */
#include "Sheet.h"

#include <map>
#include <memory>

#include <cairo.h>

#include "engine/core/PerRun.h"
#include "engine/render/PackedPicture.h"

namespace loam {
namespace {

// LetterWidth is an estimate that reserves room for a caption; Write measures the real text to
// centre it.
constexpr float Gap = 12, CaptionHeight = 18, FontSize = 12, LetterWidth = 7;

using Surface = std::shared_ptr<cairo_surface_t>;

Surface Own(cairo_surface_t* surface) {
    return {surface, cairo_surface_destroy};
}

// The map keeps ownership of the surface, so callers must not destroy it.
cairo_surface_t* PageOf(const Texture& texture) {
    Surface& page = PerRun<std::map<const Texture*, Surface>>()[&texture];
    if (page) return page.get();
    const Picture picture = PackedPicture(texture.resource).ReadWhole();
    page = Own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.size.x, picture.size.y));
    auto* argb = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(page.get()));
    // The picture holds its bottom row first and cairo wants the top one first. The index is
    // signed so that the loop can end below zero.
    for (std::ptrdiff_t y = picture.size.y - 1; y >= 0; --y) {
        const std::uint8_t* pixel = &picture.pixels[y * picture.size.x * 4];
        for (int x = 0; x < picture.size.x; ++x, pixel += 4)
            *argb++ = pixel[3] << 24 | pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }
    cairo_surface_mark_dirty(page.get());
    return page.get();
}

void Paint(cairo_t* cairo, const Stamp& stamp, Sheet::Style style) {
    const Sprite& sprite = *stamp.sprite;
    const Mat4& m = stamp.transform;
    // A stamp squashed to almost no area is skipped. Cairo rejects a matrix that cannot be
    // inverted and stays in its error state, which would make the whole Write fail.
    if (std::abs(m[0].x * m[1].y - m[0].y * m[1].x) < 1e-3f) return;
    const Vec2 pageSize = sprite.texture->size;
    // Texture coordinates count from the bottom and cairo from the top: on a page 100 high, a
    // sprite from 0.2 to 0.5 begins at row 50. Rounding removes float error.
    const Vec2 corner = glm::round(Vec2(sprite.uv.min.x, 1 - sprite.uv.Max().y) * pageSize);
    const Vec2 pixels = glm::round(sprite.uv.size * pageSize);
    const Rect bounds = sprite.Bounds();
    const Surface part =
        Own(cairo_surface_create_for_rectangle(PageOf(*sprite.texture), corner.x, corner.y, pixels.x, pixels.y));

    cairo_save(cairo);
    // Negating what goes to y turns the scene's upward axis into cairo's downward one.
    const cairo_matrix_t matrix{m[0].x, -m[0].y, m[1].x, -m[1].y, m[3].x, -m[3].y};
    cairo_transform(cairo, &matrix);
    cairo_translate(cairo, bounds.min.x, bounds.Max().y);
    // From the top left corner of the bounds, the negative scale lets the picture's rows run down
    // again, so that the two flips cancel out.
    cairo_scale(cairo, bounds.size.x / pixels.x, -bounds.size.y / pixels.y);
    if (style == Sheet::Style::Silhouettes) {
        // Fills the sprite's shape with the current source, the dark colour that Write sets for
        // the captions. The stamp's own alpha does not count here.
        cairo_mask_surface(cairo, part.get(), 0, 0);
    } else {
        cairo_set_source_surface(cairo, part.get(), 0, 0);
        cairo_paint_with_alpha(cairo, stamp.alpha);
    }
    cairo_restore(cairo);
}

}  // namespace

Rect BoundsOf(const std::vector<Stamp>& stamps) {
    Vec2 low(0), high(0);
    for (const Stamp& stamp : stamps) {
        const Rect rect = stamp.sprite->Bounds();
        for (int i = 0; i < 4; ++i) {
            // Runs through (0, 0), (1, 0), (0, 1) and (1, 1). All four corners are needed, as a
            // rotated sprite can have its extremes at any of them.
            const Vec2 corner = stamp.transform * Vec4(rect.min + rect.size * Vec2(i % 2, i / 2), 0, 1);
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    return {low, high - low};
}

void Sheet::Add(std::string caption, std::vector<Stamp> stamps, const Rect& bounds) {
    const float width = std::max(bounds.size.x, LetterWidth * static_cast<float>(caption.size()));
    // Leaves a gap on both sides: at 850 on a page of 1000, a width of 140 needs 1014 and starts a
    // new row. An entry wider than the page still gets a row to itself.
    if (m_Pen.x + width + 2 * Gap > static_cast<float>(m_Width)) EndRow();
    m_Entries.push_back({std::move(caption), std::move(stamps), bounds, {m_Pen.x + Gap + width / 2, 0}});
    m_Pen.x += Gap + width;
}

void Sheet::EndRow() {
    // An empty row takes no height, so further calls change nothing, and a sheet can be written
    // twice with the same layout.
    if (m_RowStart == m_Entries.size()) return;
    float height = 0;
    for (size_t i = m_RowStart; i < m_Entries.size(); ++i) height = std::max(height, m_Entries[i].bounds.size.y);
    // With the pen at 0 and heights of 50 and 80, both feet go to 92 and the next row starts at
    // 110.
    for (; m_RowStart < m_Entries.size(); ++m_RowStart) m_Entries[m_RowStart].foot.y = m_Pen.y + Gap + height;
    m_Pen = {0, m_Pen.y + Gap + height + CaptionHeight};
}

void Sheet::Write(const std::filesystem::path& file, Style style) {
    EndRow();
    const Surface surface =
        Own(cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_Width, static_cast<int>(m_Pen.y + Gap)));
    const std::shared_ptr<cairo_t> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cairo = context.get();
    cairo_set_source_rgb(cairo, m_Paper.r, m_Paper.g, m_Paper.b);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.1, 0.07, 0.09);
    cairo_set_font_size(cairo, FontSize);

    for (const Entry& entry : m_Entries) {
        cairo_text_extents_t text;
        cairo_text_extents(cairo, entry.caption.c_str(), &text);
        cairo_move_to(cairo, entry.foot.x - text.x_advance / 2, entry.foot.y + FontSize + 2);
        cairo_show_text(cairo, entry.caption.c_str());

        // Whole pixels keep a sprite at its native size sharp.
        const Vec2 corner = glm::round(entry.foot - Vec2(entry.bounds.size.x / 2, 0));
        // Puts the lower edge of the bounds on the foot: if they begin at -10, the origin lies 10
        // pixels above it.
        cairo_translate(cairo, corner.x - entry.bounds.min.x, corner.y + entry.bounds.min.y);
        for (const Stamp& stamp : entry.stamps) Paint(cairo, stamp, style);
        // The next caption is placed in page coordinates.
        cairo_identity_matrix(cairo);
    }
    // A cairo context keeps its first error, so one check here covers all the drawing above.
    if (cairo_status(cairo) || cairo_surface_write_to_png(surface.get(), file.c_str()))
        throw std::runtime_error("cannot paint " + file.string());
}

}  // namespace loam
