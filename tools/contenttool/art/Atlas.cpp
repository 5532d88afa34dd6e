/*
 * Turns drawings into texture pages and an XML index of where each sprite lies. Build paints the
 * cells in parallel, packs them page by page until none waits, describes the pages in the index,
 * and then composes the page files in parallel. Masks have half the resolution of pictures, so
 * corners and sizes must stay on the grid that Paint sets. Pages point to cells and cells to the
 * atlas's drawings, so neither vector may change meanwhile.
 */
#include "Atlas.h"

#include <utility>

#include <fmt/core.h>
#include <stb_rect_pack.h>

#include "Parallel.h"
#include "Raster.h"

namespace loam {
namespace {

// Raise this when a change here makes the same sources give other files.
constexpr int FormatVersion = 2;
constexpr int LargestPage = 2048;
// Clear pixels kept around a trimmed sprite, so that its outline is filtered and not cut.
constexpr int TrimMargin = 2;

// A painted sprite with its padding.
struct Cell {
    const Drawing* drawing = nullptr;
    // Both include the padding; the mask has half the picture's width and height, or stays empty
    // without hasMask.
    Raster picture, mask;
    // The sprite's own pixels, and its native size and pivot after trimming.
    Vec2i pixels{0};
    Vec2 size{0}, pivot{0};
    // The upper left of the padded cell on its page, set by FillPage.
    Vec2i corner{0};
};

struct Page {
    std::vector<const Cell*> cells;
    Vec2i size{0};
};

Cell Paint(const Drawing& drawing, const Atlas& atlas) try {
    const Vec2i whole = glm::max(Vec2i(glm::round(drawing.size * drawing.scale)), 1);
    const Raster picture = Raster::FromSvg(drawing.svg, whole);
    auto [corner, pixels] = picture.PaintedArea();
    if (pixels.x == 0) throw std::runtime_error("nothing is painted");
    // A painted area that starts at 10 and is 40 wide becomes 44 wide from 8; near the picture's
    // edge the corner can be negative.
    corner = drawing.isTrimmed ? corner - TrimMargin : Vec2i(0);
    pixels = drawing.isTrimmed ? pixels + 2 * TrimMargin : whole;

    // Cells lie on a grid, so that no pixel of a mask or of the first mipmaps covers two of them.
    const int grid = atlas.hasMipmaps || atlas.hasMask ? 4 : 1;
    // Rounds up to the grid: 45 pixels with padding 2 need 49 and get 52 on a grid of 4.
    const Vec2i padded = (pixels + 2 * atlas.padding + grid - 1) / grid * grid;
    if (std::max(padded.x, padded.y) > LargestPage)
        throw std::runtime_error(fmt::format("{} x {} pixels do not fit a page", padded.x, padded.y));

    // Corners count from the top but pivots from the bottom. With 100 rows, a corner at 10 and 60
    // rows kept, the lower edge lies at 30, so a pivot of 0.5 becomes (50 - 30) / 60, a third of
    // the way up.
    const Vec2 lowerLeft(corner.x, whole.y - corner.y - pixels.y);
    Cell cell{.drawing = &drawing,
              .picture = picture.Cut(corner - atlas.padding, padded),
              .mask = Raster(),
              .pixels = pixels,
              .size = drawing.size * (Vec2(pixels) / Vec2(whole)),
              .pivot = (drawing.pivot * Vec2(whole) - lowerLeft) / Vec2(pixels)};
    if (atlas.hasMask) {
        // The same size and rectangle as for the picture keep the two aligned.
        cell.mask = Raster::FromSvg(drawing.MaskSvg(), whole).Cut(corner - atlas.padding, padded).Halved();
        // The mask reaches past the outline, or its coarser pixels would leave the rim unchanged.
        cell.mask.Bleed(3);
        cell.mask.MakeOpaque();
    }
    return cell;
} catch (const std::runtime_error& error) {
    drawing.place.Fail(fmt::format("\"{}\": {}", drawing.name, error.what()));
}

// Takes as many of the waiting cells as fit, at the width that wastes least.
Page FillPage(std::vector<Cell*>& waiting) {
    std::vector<stbrp_rect> rects, best;
    for (const Cell* cell : waiting) rects.push_back({.w = cell->picture.Size().x, .h = cell->picture.Size().y});
    // The packer needs a node for each pixel of width to place exactly.
    std::vector<stbrp_node> nodes(LargestPage);
    Page page;
    int bestFilled = 0;
    // Each width is tried afresh with all waiting cells. The most filled pixels win, then the
    // smallest page. Paint refuses cells above LargestPage, so at the full width at least one fits
    // and Build's loop ends.
    for (int width = LargestPage; width > 0; width -= 64) {
        stbrp_context context;
        stbrp_init_target(&context, width, LargestPage, nodes.data(), LargestPage);
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
        Vec2i size(0);
        int filled = 0;
        for (const stbrp_rect& rect : rects) {
            if (!rect.was_packed) continue;
            size = glm::max(size, Vec2i(rect.x + rect.w, rect.y + rect.h));
            filled += rect.w * rect.h;
        }
        if (filled < bestFilled || (filled == bestFilled && size.x * size.y >= page.size.x * page.size.y)) continue;
        best = rects;
        bestFilled = filled;
        page.size = size;
    }
    for (size_t i = 0; i < best.size(); ++i) {
        if (!best[i].was_packed) continue;
        waiting[i]->corner = {best[i].x, best[i].y};
        // Leaves null behind, so that the indices of best and waiting still agree until the loop
        // is done.
        page.cells.push_back(std::exchange(waiting[i], nullptr));
    }
    std::erase(waiting, nullptr);
    return page;
}

// See Texture::hasMipmaps.
Raster WithMipmaps(const Raster& picture) {
    const Raster half = picture.Halved(), quarter = half.Halved();
    // The half copy goes below the picture, and the quarter to the right of the half at the
    // bottom: 64 x 64 becomes 64 x 96, with copies at (0, 64) and (32, 80).
    Raster whole({picture.Size().x, picture.Size().y + half.Size().y});
    whole.Paste(picture, {0, 0});
    whole.Paste(half, {0, picture.Size().y});
    whole.Paste(quarter, {half.Size().x, whole.Size().y - quarter.Size().y});
    return whole;
}

std::string PackPage(const Page& page, bool isMask, bool hasMipmaps) {
    const int shrink = isMask ? 2 : 1;
    Raster picture(page.size / shrink, Raster::Pixel(0, 0, 0, isMask ? 255 : 0));
    for (const Cell* cell : page.cells) picture.Paste(isMask ? cell->mask : cell->picture, cell->corner / shrink);
    return hasMipmaps ? WithMipmaps(picture).Pack() : picture.Pack();
}

template <class V>
void SetNumbers(pugi::xml_node element, const char* name, const V& numbers) {
    std::string text;
    for (int i = 0; i < V::length(); ++i) text += fmt::format("{}{}", i ? " " : "", numbers[i]);
    element.append_attribute(name) = text.c_str();
}

void Describe(const Cell& cell, int padding, pugi::xml_node sprite) {
    sprite.append_attribute("name") = cell.drawing->name.c_str();
    SetNumbers(sprite, "area", glm::ivec4(cell.corner + padding, cell.pixels));
    SetNumbers(sprite, "size", cell.size);
    SetNumbers(sprite, "pivot", cell.pivot);
    SetNumbers(sprite, "border", cell.drawing->border);
    sprite.append_attribute("ppu") = cell.drawing->pixelsPerUnit;

    // Scaled from native units to texture pixels, as the middle is looked up in the painted
    // picture.
    const Vec4 border = cell.drawing->border * cell.drawing->scale;
    if (border == Vec4(0)) return;
    const Vec2i from = Vec2(border.x, border.y), to = cell.pixels - Vec2i(Vec2(border.z, border.w));
    if (const auto middle = cell.picture.OnlyColor(from + padding, to - from))
        sprite.append_attribute("middle") =
            fmt::format("#{:02x}{:02x}{:02x}{:02x}", middle->r, middle->g, middle->b, middle->a).c_str();
}

}  // namespace

std::vector<Atlas::File> Atlas::Build() const {
    std::vector<Cell> cells(drawings.size());
    ParallelFor(cells.size(), [&](size_t i) { cells[i] = Paint(drawings[i], *this); });

    std::vector<Cell*> waiting;
    waiting.reserve(cells.size());
    for (Cell& cell : cells) waiting.push_back(&cell);
    std::vector<Page> pages;
    while (!waiting.empty()) pages.push_back(FillPage(waiting));

    std::vector<File> files;
    pugi::xml_document index;
    pugi::xml_node root = index.append_child("atlas");
    for (size_t i = 0; i < pages.size(); ++i) {
        pugi::xml_node page = root.append_child("page");
        const auto addFile = [&](const char* role, std::string_view suffix) {
            const std::string resource = fmt::format("Atlases/Pages/{}_{}{}", name, i, suffix);
            page.append_attribute(role) = resource.c_str();
            files.push_back({.path = resource + ".page"});
        };
        // The picture comes first: below, i / filesPerPage finds the page and i % filesPerPage
        // tells whether it is the mask.
        addFile("picture", "");
        if (hasMask) addFile("mask", "_mask");
        // So that even the mask's smallest copy has a whole number of pixels.
        if (hasMipmaps) pages[i].size = (pages[i].size + 7) / 8 * 8;
        // The mipmap strip adds half the height, so a page rounded from 100 to 104 is listed as
        // 156 high.
        SetNumbers(page, "size", pages[i].size + Vec2i(0, hasMipmaps ? pages[i].size.y / 2 : 0));
        page.append_attribute("mipmaps") = hasMipmaps;
        for (const Cell* cell : pages[i].cells) Describe(*cell, padding, page.append_child("sprite"));
    }
    const size_t filesPerPage = hasMask ? 2 : 1;
    ParallelFor(files.size(),
                [&](size_t i) { files[i].content = PackPage(pages[i / filesPerPage], i % filesPerPage, hasMipmaps); });
    // Added last, because the parallel loop above takes each file for a page.
    files.push_back({fmt::format("Atlases/Index/{}.xml", name), ToText(index, pugi::format_indent)});
    return files;
}

std::string Atlas::Fingerprint() const {
    std::string text = fmt::format("{} {} {} {}", FormatVersion, padding, hasMipmaps, hasMask);
    // Border, pivot and pixels per unit count through the SVG text, to which SvgFile::Cut copies
    // their attributes.
    for (const Drawing& drawing : drawings)
        text +=
            fmt::format("\n{} {} {} {} {}", drawing.name, drawing.scale, drawing.size.x, drawing.size.y, drawing.svg);
    return text;
}

}  // namespace loam
