// Reads the SVG files of assets/art/ (docs/art.md describes them) and cuts them into one document for each sprite.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Math.h"
#include "engine/resources/DataNode.h"

namespace loam {

struct Drawing {
    std::string name;
    SourcePlace place;
    // A whole document, which stretches to any viewport.
    std::string svg;
    // These four are as in Sprite.
    Vec2 size{0};
    Vec2 pivot{0.5f};
    Vec4 border{0};
    float pixelsPerUnit = 120;
    // Texture pixels for each native pixel.
    float scale = 1;
    // Whether the sprite shrinks to what is painted.
    bool isTrimmed = false;

    // The same shapes with cloth in red, ink in green and the rest in black.
    std::string MaskSvg() const;
};

// Every fault throws ContentError with file and line.
class SvgFile {
public:
    SvgFile(std::string path, std::string text);

    pugi::xml_node Root() const { return m_Document.document_element(); }
    SourcePlace PlaceOf(pugi::xml_node element) const;
    // The attribute's numbers, of which there must be exactly `count`.
    Vec4 Numbers(pugi::xml_node element, const char* attribute, int count) const;
    Rect ViewBox(pugi::xml_node element) const;

    // A drawing of some elements with the root's styles and the file's definitions. `view` is the area that it shows,
    // with y downward.
    Drawing Cut(std::string name, const std::vector<pugi::xml_node>& elements, const Rect& view) const;
    // The sprites of a sheet, or the file as one sprite. `name` is the file's, such as "ui/panels".
    std::vector<Drawing> Sprites(const std::string& name) const;

private:
    Drawing Sprite(std::string name, pugi::xml_node element) const;

    std::string m_Path, m_Text;
    pugi::xml_document m_Document;
    pugi::xpath_node_set m_Definitions;
};

// A point of a view with y downward as a fraction from the view's lower left.
Vec2 PivotIn(const Rect& view, Vec2 point);
std::string ToText(const pugi::xml_document& document, unsigned format = pugi::format_raw);

}  // namespace loam
