/*
 * Takes a figure apart into one drawing for each bone that has content, and writes an object tree
 * that puts them together again. The constructor collects the top groups of the SVG; Read then
 * starts at "root", and AddBone follows the data-parent links down, filling m_Rig and ticking off
 * m_Placed. A bone's index in m_Bones is its paint order, which is independent of its depth in the
 * tree. A reader serves for one Read, since that moves m_Rig out.
 */
#include "Rig.h"

#include <set>

#include <fmt/core.h>

#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace loam {
namespace {

// A bone may reach this far outside the figure's viewBox.
constexpr float Overhang = 32;

class RigReader {
public:
    RigReader(const std::string& name, const SvgFile& file) : m_Name(name), m_File(file) {
        // The views point into the SVG document, which outlives this set.
        std::set<std::string_view> ids;
        for (const pugi::xml_node bone : file.Root().children("g")) {
            if (Id(bone).empty() || !ids.insert(Id(bone)).second)
                file.PlaceOf(bone).Fail("a bone needs an id of its own");
            m_Bones.push_back(bone);
        }
        m_Placed.resize(m_Bones.size());
    }

    Rig Read() {
        pugi::xml_document document;
        pugi::xml_node figure = document.append_child("Object");
        figure.append_attribute("name") = m_Name.c_str();
        figure.append_attribute("p.material") = "Chara";
        figure.append_child("SortingGroup");
        figure.append_child("Animator").append_attribute("clips") = m_File.Root().attribute("data-clips").value();

        const auto root = std::ranges::find(m_Bones, "root", Id);
        // With unique ids and a root that has no parent, the walk meets each bone at most once, so
        // the recursion in AddBone ends.
        if (root == m_Bones.end() || root->attribute("data-parent"))
            m_File.PlaceOf(m_File.Root()).Fail("there must be a bone \"root\" without parent");
        // The root's position is measured from the SVG's origin, so a joint at (100, 200) with 100
        // pixels per unit lands at (1, -2).
        AddBone(root - m_Bones.begin(), figure, Vec2(0));
        // Catches a missing or misspelt parent, and bones that are each other's parents.
        for (size_t i = 0; i < m_Bones.size(); ++i)
            if (!m_Placed[i]) m_File.PlaceOf(m_Bones[i]).Fail("the bone's parents do not lead to \"root\"");

        if (m_File.Root().attribute("data-icon")) AddPortrait();
        m_Rig.templateXml = ToText(document, pugi::format_indent);
        return std::move(m_Rig);
    }

private:
    static std::string_view Id(pugi::xml_node bone) { return bone.attribute("id").value(); }
    static bool IsHidden(pugi::xml_node bone) { return bone.attribute("data-hidden").as_bool(); }

    void AddBone(size_t order, pugi::xml_node parent, Vec2 parentJoint) {
        const pugi::xml_node bone = m_Bones[order];
        m_Placed[order] = true;
        const Vec2 joint = m_File.Numbers(bone, "data-pivot", 2);
        const Rect box = m_File.ViewBox(m_File.Root());
        // Grows the box on every side, so a width of 200 becomes 264, and a bone that sticks out
        // of the viewBox is not cut off.
        const Rect view{box.min - Overhang, box.size + 2 * Overhang};
        Drawing drawing = m_File.Cut(fmt::format("rigs/{}/{}", m_Name, Id(bone)), {bone}, view);
        drawing.pivot = PivotIn(view, joint);
        drawing.isTrimmed = true;

        pugi::xml_node object = parent.append_child("Object");
        object.append_attribute("name") = Id(bone).data();
        // SVG counts y downwards and the scene upwards, hence the swapped subtraction. From a
        // parent joint (100, 200) to a joint (110, 150), at 100 pixels per unit, the position is
        // (0.1, 0.5).
        const Vec2 position = Vec2(joint.x - parentJoint.x, parentJoint.y - joint.y) / drawing.pixelsPerUnit;
        object.append_attribute("pos") = fmt::format("{:.5f} {:.5f}", position.x, position.y).c_str();
        if (bone.first_child()) {
            pugi::xml_node renderer = object.append_child("SpriteRenderer");
            renderer.append_attribute("sprite") = drawing.name.c_str();
            renderer.append_attribute("material") = "${material}";
            renderer.append_attribute("order") = order;
            // A hidden bone keeps its sprite and its place in the tree, and starts with an alpha
            // of zero.
            if (IsHidden(bone)) renderer.append_attribute("color") = "#ffffff00";
            // Moves the drawing away, so its name and pixelsPerUnit have to be used before this.
            m_Rig.drawings.push_back(std::move(drawing));
        }
        // Children get this joint as their parentJoint, which keeps each position relative to the
        // object that holds it.
        for (size_t i = 0; i < m_Bones.size(); ++i)
            if (m_Bones[i].attribute("data-parent").value() == Id(bone)) AddBone(i, object, joint);
        // An empty bone that carries others is only a joint: a group there would take them out of the paint order.
        if (!object.first_child()) object.append_child("SortingGroup").append_attribute("order") = order;
    }

    void AddPortrait() {
        const std::string_view icon = m_File.Root().attribute("data-icon").value();
        // The name ends at the first space: "icons/ann 10 20 64 64" gives "icons/ann" and a view
        // from the four numbers. The name is used as it is, without the "rigs/" folder of the
        // bones.
        const std::string_view name = icon.substr(0, icon.find(' '));
        Rect view;
        try {
            ParseValue(Trim(icon.substr(name.size())), view);
        } catch (const std::invalid_argument&) {
            m_File.PlaceOf(m_File.Root()).Fail("\"data-icon\" must be a name and four numbers");
        }
        // Works on a copy, since m_Bones must stay whole; hidden bones are left out of the
        // portrait.
        std::vector<pugi::xml_node> shown = m_Bones;
        std::erase_if(shown, IsHidden);
        m_Rig.drawings.push_back(m_File.Cut(std::string(name), shown, view));
    }

    // Both are references, so the name and the file must outlive the reader.
    const std::string& m_Name;
    const SvgFile& m_File;
    // In paint order.
    std::vector<pugi::xml_node> m_Bones;
    // By index in m_Bones.
    std::vector<bool> m_Placed;
    Rig m_Rig;
};

}  // namespace

Rig Rig::Read(const std::string& name, const SvgFile& file) {
    return RigReader(name, file).Read();
}

}  // namespace loam
