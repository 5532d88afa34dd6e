/*
 * Splits an SVG file into standalone documents, one for each sprite. SvgFile parses the text once;
 * Sprites picks the elements, Sprite works out size, view, pivot and borders, and Cut builds the
 * document with the root's attributes and the file's definitions, then checks its references.
 * MaskSvg later parses such a document again and recolours it. Faults are placed by counting line
 * breaks in the kept text, which therefore has to stay as it was parsed.
 */
#include "Drawing.h"

#include <sstream>

#include <fmt/core.h>

#include "engine/core/Strings.h"

namespace loam {
namespace {

constexpr std::string_view Ink = "#33222b";

// `fill` and `stroke` are the paints that the element inherits; empty when they are not known.
void PaintAsMask(pugi::xml_node element, std::string fill, std::string stroke, bool isCloth) {
    const std::string_view tag = element.name();
    // Colours in these decide what is visible, so they stay.
    if (tag == "mask" || tag == "clipPath") return;
    for (const std::string_view name : Split(element.attribute("class").value())) isCloth |= name == "cloth";
    for (const auto& [name, paint] : {std::pair("fill", &fill), std::pair("stroke", &stroke)}) {
        // What stands in defs inherits from the place of its use, so the paint here is unknown.
        if (tag == "defs") paint->clear();
        *paint = element.attribute(name).as_string(paint->c_str());
        if (paint->empty() || *paint == "none") continue;
        // The mask colour is set even where the paint is inherited: under a blue group, a cloth
        // child without its own fill gets red. The variable keeps the true paint, so that ink is
        // still recognised further down.
        element.remove_attribute(name);
        element.append_attribute(name) = *paint == Ink ? "#0f0" : isCloth ? "#f00" : "#000";
    }
    for (const pugi::xml_node child : element.children()) PaintAsMask(child, fill, stroke, isCloth);
}

// The painter would leave out in silence whatever refers to a missing id.
void CheckReferences(const Drawing& drawing) {
    const std::string& svg = drawing.svg;
    for (const std::string_view opening : {"url(#", "href=\"#"})
        for (size_t at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at)) {
            at += opening.size();
            const std::string id = svg.substr(at, svg.find_first_of(")\"", at) - at);
            // The leading space keeps an attribute such as data-id from matching.
            if (svg.find(fmt::format(" id=\"{}\"", id)) == std::string::npos)
                drawing.place.Fail(fmt::format("\"{}\" refers to #{}, which is not in <defs>", drawing.name, id));
        }
}

}  // namespace

std::string Drawing::MaskSvg() const {
    pugi::xml_document document;
    document.load_string(svg.c_str());
    PaintAsMask(document.document_element(), "", "", false);
    return ToText(document);
}

SvgFile::SvgFile(std::string path, std::string text) : m_Path(std::move(path)), m_Text(std::move(text)) {
    // For the line of a fault.
    if (!m_Document.load_string(m_Text.c_str())) DataNode::Parse(m_Text, m_Path);
    if (Root().name() != std::string_view("svg")) SourcePlace{m_Path, 1}.Fail("the root must be <svg>");
    m_Definitions = Root().select_nodes("//defs");
}

SourcePlace SvgFile::PlaceOf(pugi::xml_node element) const {
    return {m_Path, 1 + static_cast<int>(std::count(m_Text.begin(), m_Text.begin() + element.offset_debug(), '\n'))};
}

Vec4 SvgFile::Numbers(pugi::xml_node element, const char* attribute, int count) const {
    std::istringstream text(ReplaceAll(element.attribute(attribute).value(), ",", " "));
    Vec4 numbers(0);
    for (int i = 0; i < count; ++i) text >> numbers[i];
    // Reading on finds leftovers: where two numbers are due, "1, 2" passes, but "1 2 3" and "1 2%"
    // do not. An absent attribute reads as empty text and fails too.
    if (char rest = 0; !text || text >> rest)
        PlaceOf(element).Fail(fmt::format("\"{}\" must be {} number(s)", attribute, count));
    return numbers;
}

Rect SvgFile::ViewBox(pugi::xml_node element) const {
    const Vec4 box = Numbers(element, "viewBox", 4);
    return {{box.x, box.y}, {box.z, box.w}};
}

Drawing SvgFile::Cut(std::string name, const std::vector<pugi::xml_node>& elements, const Rect& view) const {
    Drawing drawing{
        .name = std::move(name), .place = PlaceOf(elements.empty() ? Root() : elements[0]), .size = view.size};
    if (view.size.x <= 0 || view.size.y <= 0) drawing.place.Fail("the picture has no area");
    if (Root().attribute("data-ppu")) drawing.pixelsPerUnit = Numbers(Root(), "data-ppu", 1).x;

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("svg");
    for (const pugi::xml_attribute attribute : Root().attributes()) root.append_copy(attribute);
    for (const char* attribute : {"width", "height", "viewBox", "preserveAspectRatio"})
        root.remove_attribute(attribute);
    root.append_attribute("viewBox") =
        fmt::format("{} {} {} {}", view.min.x, view.min.y, view.size.x, view.size.y).c_str();
    // Paint rounds to whole pixels, so the picture must stretch to a slightly different shape
    // instead of being centred in it.
    root.append_attribute("preserveAspectRatio") = "none";
    for (const pugi::xml_node element : elements) root.append_copy(element);
    for (const pugi::xpath_node& definitions : m_Definitions) root.append_copy(definitions.node());
    drawing.svg = ToText(document);
    CheckReferences(drawing);
    return drawing;
}

Drawing SvgFile::Sprite(std::string name, pugi::xml_node element) const {
    const bool hasViewBox = element.attribute("viewBox");
    const Vec2 size = hasViewBox && !element.attribute("width")
                          ? ViewBox(element).size
                          : Vec2(Numbers(element, "width", 1).x, Numbers(element, "height", 1).x);
    const Rect view = hasViewBox ? ViewBox(element) : Rect{Vec2(0), size};
    const Vec2 place(element.attribute("x").as_float(), element.attribute("y").as_float());

    // A root is opened and its children shown through its view box. A nested svg element is kept
    // whole and shown by its place on the sheet, so that its own view box still applies.
    Drawing drawing = element == Root() ? Cut(std::move(name), {element.begin(), element.end()}, view)
                                        : Cut(std::move(name), {element}, {place, size});
    // Cut took the view's size: a root of width 50 with a view box 100 wide has to end up 50 wide.
    drawing.size = size;
    if (element.attribute("data-pivot")) drawing.pivot = PivotIn(view, Numbers(element, "data-pivot", 2));
    // Wins over the root's value, which Cut has set.
    if (element.attribute("data-ppu")) drawing.pixelsPerUnit = Numbers(element, "data-ppu", 1).x;
    if (element.attribute("data-border")) drawing.border = Numbers(element, "data-border", 4);
    if (drawing.border.x + drawing.border.z > size.x || drawing.border.y + drawing.border.w > size.y)
        drawing.place.Fail("the borders overlap");
    return drawing;
}

std::vector<Drawing> SvgFile::Sprites(const std::string& name) const {
    // With "ui/panels" and the id "close" the sprite is "ui/close"; without a slash the folder is
    // empty.
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    std::vector<Drawing> drawings;
    for (const pugi::xml_node element : Root().children("svg"))
        if (const auto id = element.attribute("id")) drawings.push_back(Sprite(folder + id.value(), element));
    if (drawings.empty()) drawings.push_back(Sprite(name, Root()));
    return drawings;
}

// In a view of 100 x 50 from the origin, the point (25, 10) gives (0.25, 0.8). The view must have
// an area; Sprite calls this after Cut, which throws for one without.
Vec2 PivotIn(const Rect& view, Vec2 point) {
    const Vec2 fraction = (point - view.min) / view.size;
    return {fraction.x, 1 - fraction.y};
}

std::string ToText(const pugi::xml_document& document, unsigned format) {
    std::ostringstream text;
    document.save(text, "  ", format | pugi::format_no_declaration);
    return text.str();
}

}  // namespace loam
