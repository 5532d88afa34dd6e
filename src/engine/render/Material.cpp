/*
 * Reads material files into shared definitions and lets a material change its own values without
 * touching others. Parse keeps what it reads in the run's library and hands out copies that point
 * to one definition, which is what lets them batch. SetVector then goes one of two ways: a value
 * with a slot is written into the material itself, while a changed uniform gives the material a
 * definition of its own. Either way it decides anew between the full and the plain look, and
 * Definition follows that choice.
 */
#include "engine/render/Material.h"

#include <fmt/core.h>

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/render/MaterialDefinition.h"
#include "engine/resources/DataNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"

namespace loam {
namespace {

// A colour, or one to four numbers.
struct Numbers {
    // The length counts the numbers given, and the rest of the vector stays zero: "0.5 1" becomes
    // (0.5, 1, 0, 0) with length 2. A colour has length 4, so with a slot it takes four bytes.
    static Numbers Parse(std::string_view text) {
        if (text.starts_with('#')) {
            Color color;
            ParseValue(text, color);
            return {color.ToVec(), 4};
        }
        const auto words = Split(text);
        if (words.empty() || words.size() > 4) throw std::invalid_argument("a value has one to four numbers");
        Numbers numbers{Vec4(0), static_cast<int>(words.size())};
        for (int i = 0; i < numbers.length; ++i) ParseValue(words[i], numbers.value[i]);
        return numbers;
    }

    Vec4 value{0};
    int length = 1;
};

struct MaterialFile {
    struct Value {
        std::string name;
        Numbers value;
        int slot = -1;
        bool plainAtDefault = false;
        LOAM_RECORD_FIELDS(name, value, slot, plainAtDefault)
    };

    std::string shader = "Sprite", plainShader;
    Blend blend = Blend::Alpha;
    bool world = false, depth = false, oneSided = false;
    std::vector<Value> value;
    LOAM_RECORD_FIELDS(shader, plainShader, blend, world, depth, oneSided, value)
};

// Holds materials with the values of their files. Callers get copies or a const reference, so what
// they set never reaches these.
struct Library {
    NameMap<Material> materials;
    Material plain;
};

struct Globals {
    NameMap<Vec4> values;
};

// Pastes each included file in place of its line, recursively. Cycles are found by depth alone:
// the shader itself is at 0, and a file reached at 9 throws, even when no name repeats.
std::string ReadShader(std::string_view name, int nesting = 0) {
    const auto file = Resources::Read(fmt::format("Shaders/{}", name));
    if (!file) throw ContentError(fmt::format("there is no shader \"{}\"", name));
    if (nesting > 8) throw ContentError(fmt::format("the shader \"{}\" includes itself", name));
    std::string text;
    for (const std::string_view line : Split(*file, "\n")) {
        // Both arms become views; the included text is a temporary that lives just until it is
        // appended.
        text += line.starts_with("#include ") ? ReadShader(Split(line, " \"\r").back(), nesting + 1) : line;
        text += '\n';
    }
    return text;
}

std::shared_ptr<const MaterialDefinition> ReadDefinition(std::string_view name) {
    const std::string resource = fmt::format("Materials/{}", name);
    const auto file = LoadRecord<MaterialFile>(resource);
    if (!file) throw ContentError(fmt::format("there is no material \"{}\"", name));

    // Filled by position: the three flags must keep the order of the members in
    // MaterialDefinition, or they swap silently.
    MaterialDefinition definition{std::make_shared<ShaderSource>(file->shader, ReadShader(file->shader)), file->blend,
                                  file->world, file->depth, file->oneSided};
    for (const auto& [valueName, numbers, slot, plainAtDefault] : file->value) {
        // Three numbers at slot 17 end at 20 and fit; at slot 18 they would reach 21. A uniform's
        // -1 passes at any length.
        if (slot + numbers.length > VertexValueCount)
            throw ContentError(fmt::format("{}: {} does not fit into the vertex values", resource, valueName));
        if (plainAtDefault && slot < 0)
            throw ContentError(
                fmt::format("{}: {} is a uniform, which the plain look cannot follow", resource, valueName));
        definition.values.push_back({valueName, numbers.value, numbers.length, slot, plainAtDefault});
    }
    // Copied after the values are complete, so that both looks share values and slots, and before
    // `plain` is set, so that the cheaper look has none of its own.
    if (!file->plainShader.empty()) {
        MaterialDefinition plain = definition;
        plain.shader = std::make_shared<ShaderSource>(file->plainShader, ReadShader(file->plainShader));
        definition.plain = std::make_shared<MaterialDefinition>(std::move(plain));
    }
    return std::make_shared<MaterialDefinition>(std::move(definition));
}

}  // namespace

const MaterialDefinition::Value* MaterialDefinition::Find(std::string_view name) const {
    const auto found = std::ranges::find(values, name, &Value::name);
    return found == values.end() ? nullptr : &*found;
}

namespace {

// Whether the values that the plain look needs at their defaults hold them. The shader sees bytes, so those decide.
bool KeepsPlainValues(const MaterialDefinition& definition, const VertexValues& values) {
    for (const MaterialDefinition::Value& each : definition.values) {
        if (!each.isPlainAtDefault) continue;
        for (int i = 0; i < each.length; ++i) {
            // Indexing by slot works because ReadDefinition refuses a marked value that has none.
            if (values[each.slot + i] != ToByte(each.value[i])) return false;
        }
    }
    return true;
}

}  // namespace

Material Material::Parse(std::string_view name) {
    if (name.empty()) return {};
    auto& materials = PerRun<Library>().materials;
    if (const auto found = materials.find(name); found != materials.end()) return found->second;

    // If reading throws, nothing has been stored yet, so the next call with this name tries again.
    Material material;
    material.m_Definition = ReadDefinition(name);
    // Uniforms stay in the definition. For a value with a slot, SetVector leaves m_Definition
    // alone, so the list being walked stays alive.
    for (const auto& value : material.m_Definition->values)
        if (value.slot >= 0) material.SetVector(value.name, value.value);
    return materials[std::string(name)] = material;
}

const Material& Material::Default() {
    Material& plain = PerRun<Library>().plain;
    if (!plain) plain = Parse("Sprite");
    return plain;
}

// m_IsPlain is true only where a plain definition exists, so null comes only from an empty
// material. Copy the pointer to keep it past the next SetVector.
const std::shared_ptr<const MaterialDefinition>& Material::Definition() const {
    return m_IsPlain ? m_Definition->plain : m_Definition;
}

bool Material::Has(std::string_view name) const {
    return m_Definition && m_Definition->Find(name);
}

Vec4 Material::GetVector(std::string_view name) const {
    const auto* found = m_Definition ? m_Definition->Find(name) : nullptr;
    if (!found) return Vec4(0);
    Vec4 value = found->value;
    // Numbers past the length come from the definition: after SetFloat with 0.5, a slotted value
    // of length 1 reads (0.5, 0, 0, 0).
    for (int i = 0; found->slot >= 0 && i < found->length; ++i) value[i] = m_Exact[found->slot + i];
    return value;
}

void Material::SetVector(std::string_view name, const Vec4& value) {
    const auto* found = m_Definition ? m_Definition->Find(name) : nullptr;
    if (!found) return;
    if (found->slot >= 0) {
        for (int i = 0; i < found->length; ++i) {
            m_Exact[found->slot + i] = value[i];
            m_Values[found->slot + i] = ToByte(value[i]);
        }
    } else if (found->value != value) {
        // Other materials may share the definition, so the change goes into a copy. From then on
        // this material no longer shares a definition with its siblings.
        auto own = std::make_shared<MaterialDefinition>(*m_Definition);
        // `found` points into the old list, so its index must be taken before m_Definition is
        // replaced, which may free that list.
        own->values[found - m_Definition->values.data()].value = value;
        // The plain look would keep the old uniform.
        own->plain = nullptr;
        m_Definition = std::move(own);
    }
    // A slotted value set back to its default brings the plain look back; a changed uniform does
    // not, as its plain definition is gone.
    m_IsPlain = m_Definition->plain && KeepsPlainValues(*m_Definition, m_Values);
}

void ShaderGlobals::Set(std::string_view name, const Vec4& value) {
    PerRun<Globals>().values[std::string(name)] = value;
}

Vec4 ShaderGlobals::Get(std::string_view name) {
    const auto& values = PerRun<Globals>().values;
    const auto found = values.find(name);
    return found == values.end() ? Vec4(0) : found->second;
}

}  // namespace loam
