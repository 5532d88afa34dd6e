/*
 * Turns XML attributes and child elements into member values, and copies such values between
 * objects. Read matches each attribute or child to a listed member by its XML name and calls the
 * function that the member's type supplies; that function leads back here to ParseValue, SplitList
 * or ResolveReference. Errors in a value are thrown without a place, and Read adds the element,
 * the member and the place to them.
 */
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/Strings.h"
#include "engine/resources/DataNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"

namespace loam {
namespace {

// A member loses its "m_" and starts in lower case. A leading acronym is lowered whole: m_UIRootCanvas is
// "uiRootCanvas".
std::string XmlName(std::string_view spelled) {
    if (spelled.starts_with("m_")) spelled.remove_prefix(2);
    std::string name(spelled);
    for (size_t i = 0; i < name.size() && std::isupper(name[i]); ++i) {
        // The last capital before a small letter starts the next word and stays. The first
        // character is exempt, so m_Source becomes "source". At the end of the name, name[i + 1]
        // is the terminating zero, which std::string allows to be read.
        if (i > 0 && std::islower(name[i + 1])) break;
        name[i] = static_cast<char>(std::tolower(name[i]));
    }
    return name;
}

[[noreturn]] void FailValue(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

// The whole text has to be the number: from_chars stops at the first character that does not fit,
// so "12px" fails, as do an empty text, a leading space or plus sign, and a value out of T's
// range.
template <class T, class... Base>
T ParseNumber(std::string_view text, Base... base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    if (error != std::errc() || end != text.data() + text.size()) FailValue(text, "a fitting number");
    return value;
}

template <class V>
void ParseVector(std::string_view text, V& value, int least = V::length()) {
    const auto numbers = Split(text);
    if (std::ssize(numbers) < least || std::ssize(numbers) > V::length())
        FailValue(text, fmt::format("{} numbers", V::length()));
    // Components that the text leaves out stay 0, so "1 2" read as a Vec3 is (1, 2, 0).
    value = V(0);
    for (int i = 0; i < std::ssize(numbers); ++i) value[i] = ParseNumber<typename V::value_type>(numbers[i]);
}

}  // namespace

void ParseValue(std::string_view text, bool& value) {
    if (text != "true" && text != "false") FailValue(text, "true or false");
    value = text == "true";
}

void ParseValue(std::string_view text, int& value) {
    value = ParseNumber<int>(text);
}

void ParseValue(std::string_view text, std::int64_t& value) {
    value = ParseNumber<std::int64_t>(text);
}

void ParseValue(std::string_view text, float& value) {
    value = ParseNumber<float>(text);
}

void ParseValue(std::string_view text, std::string& value) {
    value = text;
}

void ParseValue(std::string_view text, Vec2& value) {
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Vec2i& value) {
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Vec3& value) {
    ParseVector(text, value, 2);
}

void ParseValue(std::string_view text, Vec4& value) {
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Rect& value) {
    Vec4 numbers;
    ParseVector(text, numbers);
    value = {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

void ParseValue(std::string_view text, Color& value) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) FailValue(text, "a colour");
    // Digit pair i starts at 1 + 2 * i, after the '#': "#ff8000" gives 255, 128 and 0, with alpha
    // 255 as there is no fourth pair.
    const auto byte = [&](size_t i) { return ParseNumber<std::uint8_t>(text.substr(1 + 2 * i, 2), 16); };
    value = Color::FromBytes(byte(0), byte(1), byte(2), text.size() == 9 ? byte(3) : 255);
}

void FieldList::Read(const DataNode& element, Object* context) const {
    // The members of one Add share a list of names, which is split once. A later member hides an earlier namesake.
    std::vector<std::pair<std::string, const Field*>> byName;
    byName.reserve(m_Fields.size());
    const char* splitNames = nullptr;
    std::vector<std::string_view> spelled;
    for (const Field& field : m_Fields) {
        // Comparing the pointers is enough, because one Add stores the same one in all its fields.
        if (field.names != splitNames) spelled = Split(splitNames = field.names, ", ");
        const std::string& name = byName.emplace_back(XmlName(spelled[field.index]), &field).first;
        // Only references have bind. One whose namesake lacks a fitting component ends up null,
        // whatever it held before.
        if (!field.type->bind || !context || element.Find(name)) continue;
        if (Object* namesake = context->Find(name)) field.type->bind(field.member, *namesake);
    }
    const auto find = [&](std::string_view name) -> const Field* {
        // Searched from the back because LOAM_FIELDS lists the base's members first, so the
        // derived class's member wins.
        const auto found =
            std::ranges::find(byName.rbegin(), byName.rend(), name, &decltype(byName)::value_type::first);
        return found == byName.rend() ? nullptr : found->second;
    };

    for (const auto& [name, value, place] : element.attributes) {
        const Field* field = find(name);
        // A type has either parse or readElement, so a record written as an attribute is refused
        // here, and a plain value written as a child is refused below.
        if (!field || !field->type->parse) place.Fail(fmt::format("{} has no member \"{}\"", element.tag, name));
        try {
            field->type->parse(field->member, value, context);
        } catch (const std::exception& error) {
            place.Fail(fmt::format("{}.{}: {}", element.tag, name, error.what()));
        }
    }

    for (const DataNode& child : element.children) {
        const Field* field = find(child.tag);
        if (!field || !field->type->readElement)
            child.place.Fail(fmt::format("{} has no element <{}>", element.tag, child.tag));
        // Needs no wrapping like the attributes, since a nested record's own Read reports the
        // place. A vector of records gains one entry with each call.
        field->type->readElement(field->member, child, context);
    }
}

void FieldList::CopyFrom(const FieldList& source, const CopyMap& map) const {
    for (size_t i = 0; i < m_Fields.size(); ++i)
        m_Fields[i].type->copy(m_Fields[i].member, source.m_Fields[i].member, map);
}

std::vector<std::string> FieldList::MissingFrom(const DataNode& element) const {
    std::vector<std::string> missing;
    const char* splitNames = nullptr;
    std::vector<std::string_view> spelled;
    for (const Field& field : m_Fields) {
        if (field.names != splitNames) spelled = Split(splitNames = field.names, ", ");
        std::string name = XmlName(spelled[field.index]);
        const bool isChild =
            std::ranges::any_of(element.children, [&](const DataNode& child) { return child.tag == name; });
        if (!element.Find(name) && !isChild) missing.push_back(std::move(name));
    }
    return missing;
}

void detail::FailUnknown(std::string_view what, std::string_view name) {
    throw std::invalid_argument(fmt::format("there is no {} \"{}\"", what, name));
}

// The entries are views into the text, which has to outlive them. Vectors split at ';' alone, so
// "1 2; 3 4" gives "1 2" and "3 4". For other types one ';' anywhere switches the whole list over,
// so "Big Door; Gate" has two entries.
std::vector<std::string_view> detail::SplitList(std::string_view text, bool entriesHoldSpaces) {
    if (!entriesHoldSpaces && text.find(';') == text.npos) return Split(text);
    auto entries = Split(Trim(text), ";");
    for (std::string_view& entry : entries) entry = Trim(entry);
    return entries;
}

Object& detail::ResolveReference(std::string_view text, Object* context) {
    if (text.starts_with('@')) {
        if (Object* source = Templates::Find(text.substr(1))) return *source;
        FailUnknown("template", text.substr(1));
    }
    if (text == "." && context) return *context;
    // The nearest node of that name: below the object first, then below each ancestor in turn.
    for (Object* scope = context; scope; scope = scope->Parent()) {
        // What lies below a scope wins over the scope itself, and each step up searches a wider
        // tree.
        if (Object* found = scope->Find(text)) return *found;
        if (scope->Name() == text) return *scope;
    }
    FailUnknown("node", text);
}

// Testing the object first lets a Handle<Object> take the same path as a handle to a component.
Tracked* detail::FindOn(Object& object, bool (*test)(Tracked&)) {
    if (test(object)) return &object;
    for (const auto& component : object.Components())
        if (test(*component)) return component.get();
    return nullptr;
}

// A missing resource gives false, while a faulty one throws. With no context, a reference in such
// a record can only be empty or name a template.
bool detail::ReadRecordResource(std::string_view name, const FieldList& fields) {
    if (!Resources::Exists(name)) return false;
    fields.Read(DataNode::Load(name), nullptr);
    return true;
}

}  // namespace loam
