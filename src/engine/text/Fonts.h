// The typefaces of a run and the one texture that all their glyphs share. The texture holds distances to the glyphs'
// edges, so one picture serves every size and outline. Fonts and glyphs stay where they are until the Engine ends.
// Lengths are in ems.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/text/TextLanguage.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace loam {

class Font;

struct Glyph {
    Font* font = nullptr;
    unsigned id = 0;
    // These two are good once GlyphAtlas::Prepare has accepted the glyph.
    Rect bounds, uv;
    int atlasGeneration = 0;
};

class Font {
public:
    struct Shaped {
        // In the text that was shaped.
        int character;
        Glyph* glyph;
        Vec2 offset;
        float advance;
    };

    // The main face, or the one that has all the Han characters of the text language. Throws ContentError when the
    // resource is missing or faulty.
    static Font& Main(bool isBold);
    static Font& Han(bool isBold);

    Font(std::string_view resource, bool isThickened);

    bool Has(char32_t character) const;
    std::vector<Shaped> Shape(std::u32string_view text);

private:
    friend class GlyphAtlas;

    std::string m_Data;
    // Stands in for a heavier weight.
    bool m_IsThickened;
    std::shared_ptr<FT_LibraryRec_> m_Library;
    FT_FaceRec_* m_Face = nullptr;
    std::shared_ptr<hb_font_t> m_Shaper;
    std::map<unsigned, Glyph> m_Glyphs;
};

class GlyphAtlas {
public:
    // The texture's value is 0.5 on a glyph's edge, and falls to 0 this far outside it.
    static constexpr int PixelsPerEm = 56, ReachInPixels = 14;
    static constexpr float Reach = static_cast<float>(ReachInPixels) / PixelsPerEm;

    static GlyphAtlas& Current();
    GlyphAtlas();

    // Calls `draw`, which prepares the glyphs of one picture, and again after making room for as long as they do not
    // fit. The texture is emptied first, and grows only when that was not enough.
    void Fit(const std::function<void()>& draw);
    // Puts the glyph on the texture unless it is there. False for one with nothing to draw, or without room.
    bool Prepare(Glyph& glyph);
    const Texture& GetTexture() const { return m_Texture; }

private:
    void Clear(int side);
    bool Add(Glyph& glyph);

    Texture m_Texture;
    int m_Generation = 0;
    // The next free place on the last shelf, and that shelf's height.
    Vec2i m_Cursor{0};
    int m_ShelfHeight = 0;
    bool m_IsFull = false;
};

}  // namespace loam
