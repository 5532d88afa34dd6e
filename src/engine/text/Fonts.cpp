/*
 * Loads typefaces, shapes text with HarfBuzz and draws glyphs with FreeType into one shared
 * texture. Font::Shape hands out pointers to glyphs that the font keeps, and GlyphAtlas::Prepare
 * fills in their place on the texture when they are first needed. The atlas empties itself by
 * raising its generation, which makes the place stored in every glyph stale at once. Drawing
 * therefore belongs inside GlyphAtlas::Fit, which repeats it when the room runs out.
 */
#include "engine/text/Fonts.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Resources.h"
#include "engine/text/DistanceField.h"

namespace loam {
namespace {

// Both libraries count in 64ths of a pixel.
constexpr int UnitsPerEm = GlyphAtlas::PixelsPerEm * 64;
// The glyphs of a Latin text fill about half of the first side; Han text makes the atlas grow.
constexpr int FirstAtlasSide = 1024, LargestAtlasSide = 4096;

// The keys only view the resource names, so these must live as long as the map; the callers here
// pass literals. Being nodes of a map, the fonts keep their addresses, on which the `font` pointer
// of each glyph relies.
struct Typefaces {
    TextLanguage language = TextLanguage::Default;
    std::map<std::pair<std::string_view, bool>, Font> fonts;
};

// The font is built on the first request only. If its constructor throws, no entry is left, and
// the next request tries again.
Font& Load(std::string_view resource, bool isThickened) {
    return PerRun<Typefaces>().fonts.try_emplace({resource, isThickened}, resource, isThickened).first->second;
}

}  // namespace

TextLanguage GetTextLanguage() {
    return PerRun<Typefaces>().language;
}

void SetTextLanguage(TextLanguage language) {
    PerRun<Typefaces>().language = language;
}

Font& Font::Main(bool isBold) {
    return Load(isBold ? "Fonts/MainBold" : "Fonts/Main", false);
}

Font& Font::Han(bool isBold) {
    // The number of the language is the index, so the order must follow TextLanguage.
    constexpr const char* resources[] = {"Fonts/Japanese", "Fonts/SimplifiedChinese", "Fonts/TraditionalChinese"};
    return Load(resources[static_cast<int>(GetTextLanguage())], isBold);
}

// FreeType and HarfBuzz both read from m_Data without copying it, so it must neither change nor go
// before them. The library's deleter also frees m_Face, which needs no release of its own.
Font::Font(std::string_view resource, bool isThickened)
    : m_Data(Resources::Read(resource).value_or("")), m_IsThickened(isThickened) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("cannot start the font library");
    m_Library.reset(library, FT_Done_FreeType);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_Data.data()), std::ssize(m_Data), 0, &m_Face))
        throw ContentError(fmt::format("cannot read the font \"{}\"", resource));
    FT_Set_Pixel_Sizes(m_Face, 0, GlyphAtlas::PixelsPerEm);

    hb_blob_t* blob = hb_blob_create(m_Data.data(), m_Data.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    m_Shaper.reset(hb_font_create(face), hb_font_destroy);
    // The font holds on to the face and the face to the blob, so only the references of this
    // constructor are given up.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    hb_font_set_scale(m_Shaper.get(), UnitsPerEm, UnitsPerEm);
}

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_Shaper.get(), character, &glyph);
}

std::vector<Font::Shaped> Font::Shape(std::u32string_view text) {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    // Each face's own forms are wanted, whatever the locale of the process.
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    // This fills in only what is not set yet, which leaves the script, so direction and language
    // have to be set before it.
    hb_buffer_guess_segment_properties(buffer.get());
    // Text is revealed and spaced letter by letter.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(m_Shaper.get(), buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<Shaped> shaped;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` is the glyph's number in the font and no longer a character.
        // A glyph met before is kept together with its place on the texture.
        Glyph& glyph = m_Glyphs.try_emplace(infos[i].codepoint, Glyph{this, infos[i].codepoint}).first->second;
        const Vec3 place = Vec3(places[i].x_offset, places[i].y_offset, places[i].x_advance) / float{UnitsPerEm};
        shaped.push_back({static_cast<int>(infos[i].cluster), &glyph, Vec2(place), place.z});
    }
    return shaped;
}

GlyphAtlas& GlyphAtlas::Current() {
    return PerRun<GlyphAtlas>();
}

GlyphAtlas::GlyphAtlas() {
    Clear(FirstAtlasSide);
}

void GlyphAtlas::Clear(int side) {
    m_Texture.size = Vec2i(side);
    m_Texture.pixels.clear();
    // The first Clear makes this 1, so a new glyph, at 0, does not pass for one that is on the
    // texture.
    ++m_Generation;
    m_Cursor = Vec2i(0);
    m_ShelfHeight = 0;
    m_IsFull = false;
}

void GlyphAtlas::Fit(const std::function<void()>& draw) {
    draw();
    // The first round keeps the side and only drops the glyphs of earlier pictures; later ones
    // double it, from 1024 to 2048 and 4096. `draw` can thus run several times and must start
    // afresh each time.
    for (int side = m_Texture.size.x; m_IsFull && side <= LargestAtlasSide; side *= 2) {
        Clear(side);
        draw();
    }
}

bool GlyphAtlas::Prepare(Glyph& glyph) {
    if (glyph.atlasGeneration != m_Generation) {
        // Once a glyph has found no room, no other is added until the next Clear, as the picture
        // has to be drawn again anyway.
        if (m_IsFull || !Add(glyph)) return false;
        glyph.atlasGeneration = m_Generation;
    }
    return glyph.bounds.size.x > 0;
}

bool GlyphAtlas::Add(Glyph& glyph) {
    const FT_Face face = glyph.font->m_Face;
    const FT_GlyphSlot slot = face->glyph;
    // A glyph that has no outline, such as a space, counts as added, so it is not loaded again in
    // this generation. Its bounds stay unset, and Prepare answers false.
    if (FT_Load_Glyph(face, glyph.id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || slot->outline.n_points == 0)
        return true;
    if (glyph.font->m_IsThickened) FT_Outline_Embolden(&slot->outline, UnitsPerEm / 64);

    const DistanceField field(slot->outline, ReachInPixels);
    const Vec2i size = field.size;
    const int side = m_Texture.size.x;
    // A glyph too wide for the rest of the shelf opens a new one: at {1000, 60} on a shelf 50
    // high, one 46 wide moves the cursor to {0, 110} on a side of 1024.
    if (m_Cursor.x + size.x > side) m_Cursor = {0, m_Cursor.y + std::exchange(m_ShelfHeight, 0)};
    if (m_Cursor.y + size.y > side) {
        m_IsFull = true;
        return false;
    }
    // Only the rows in use are kept and uploaded, and one more for the filter to reach into.
    const size_t rows = std::min(m_Cursor.y + size.y + 1, side);
    m_Texture.pixels.resize(std::max(m_Texture.pixels.size(), rows * side));
    // The field has its bottom row first and the texture its top row, hence the reversed rows. The
    // uv below count from the bottom again: a glyph 46 high on the first shelf starts at 978 /
    // 1024.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&field.values[static_cast<size_t>(size.y - 1 - y) * size.x], size.x,
                    &m_Texture.pixels[(m_Cursor.y + y) * side + m_Cursor.x]);
    ++m_Texture.revision;

    glyph.bounds = {Vec2(field.corner) / float{PixelsPerEm}, Vec2(size) / float{PixelsPerEm}};
    glyph.uv = {Vec2(m_Cursor.x, side - m_Cursor.y - size.y) / Vec2(m_Texture.size), Vec2(size) / Vec2(m_Texture.size)};
    m_Cursor.x += size.x;
    m_ShelfHeight = std::max(m_ShelfHeight, size.y);
    return true;
}

}  // namespace loam
