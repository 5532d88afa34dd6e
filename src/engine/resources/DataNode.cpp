/*
 * Parses XML with pugixml and copies the result into a tree of nodes that own their strings, so
 * the pugixml document can go when Parse returns. Load fetches the text by resource name and hands
 * it to Parse; Convert then walks the elements depth first, passing one LineCounter through the
 * whole tree so that each node gets its line.
 */
#include "engine/resources/DataNode.h"

#include <algorithm>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

// Turns offsets into lines. They are asked for in rising order.
struct LineCounter {
    int LineAt(std::ptrdiff_t offset) {
        const size_t end = std::min(static_cast<size_t>(offset), text.size());
        for (; read < end; ++read) line += text[read] == '\n';
        return line;
    }

    std::string_view text;
    size_t read = 0;
    int line = 1;
};

DataNode Convert(const pugi::xml_node& element, const std::string& file, LineCounter& lines) {
    DataNode node{.tag = element.name(), .place = {file, lines.LineAt(element.offset_debug())}};
    for (const auto& attribute : element.attributes()) {
        if (node.Find(attribute.name())) node.place.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
        // An attribute takes the place of its element, so one written further down a long tag
        // still reports the line of the tag's name.
        node.attributes.push_back({attribute.name(), attribute.value(), node.place});
    }
    for (const auto& child : element.children()) {
        // pugixml's default options drop comments and blank text, so indentation does not end up
        // here, but CDATA does.
        if (child.type() != pugi::node_element) node.place.Fail("stray text in the element");
        node.children.push_back(Convert(child, file, lines));
    }
    return node;
}

}  // namespace

void SourcePlace::Fail(std::string_view message) const {
    throw ContentError(fmt::format("{}:{}: {}", file, line, message));
}

DataNode DataNode::Parse(std::string_view xml, const std::string& file) {
    pugi::xml_document document;
    LineCounter lines{xml};
    const auto result = document.load_buffer(xml.data(), xml.size());
    if (!result) SourcePlace{file, lines.LineAt(result.offset)}.Fail(result.description());
    return Convert(document.document_element(), file, lines);
}

DataNode DataNode::Load(std::string_view resource) {
    const auto xml = Resources::Read(resource);
    if (!xml) throw ContentError(fmt::format("there is no resource \"{}\"", resource));
    return Parse(*xml, fmt::format("{}.xml", resource));
}

const DataNode::Attribute* DataNode::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string_view DataNode::Get(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? std::string_view(attribute->value) : std::string_view();
}

// Replaces the place along with the value, so a later fault points to where the new value was
// written. Adding may move the list, which invalidates pointers from Find.
void DataNode::Set(Attribute attribute) {
    const auto found = std::ranges::find(attributes, attribute.name, &Attribute::name);
    if (found == attributes.end())
        attributes.push_back(std::move(attribute));
    else
        *found = std::move(attribute);
}

void DataNode::Erase(std::string_view name) {
    std::erase_if(attributes, [&](const Attribute& attribute) { return attribute.name == name; });
}

}  // namespace loam
