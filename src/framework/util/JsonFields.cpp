/*
 * Turns JSON text into plain records and records into compact text. Parse builds the tree and
 * lends its root to a callback; readers merely point into that tree. Reading descends through
 * arrays and objects, the header's templates calling back in here for nested values, and an error
 * gains its location on the way out. Writing appends to one string, whose last character decides
 * whether a comma is due. Both directions walk the same field list, which Append builds.
 */
#include "framework/util/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace loam {
namespace {

using Json = nlohmann::json;

const Json& AsJson(const void* node) {
    return *static_cast<const Json*>(node);
}

void Expect(bool holds, std::string_view what) {
    if (!holds) throw JsonError(fmt::format("expected {}", what));
}

template <class T>
T ReadInteger(const Json& json, std::string_view what) {
    // Non-negative numbers are parsed as unsigned, so they are tested as such: read as signed
    // first, one above the 64-bit signed maximum would wrap and seem to fit. 2147483648 is refused
    // for an int, and so is 1.0, being no integer.
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<T>(json.get<std::uint64_t>())
                          : json.is_number_integer() && std::in_range<T>(json.get<std::int64_t>());
    Expect(fits, what);
    return json.get<T>();
}

}  // namespace

void JsonReader::Parse(std::string_view json, JsonMode mode, const std::function<void(const JsonReader&)>& use) {
    // The parser would stop at a NUL. A tab is ignored between tokens and, like a NUL, refused inside a string.
    std::string text(json);
    std::ranges::replace(text, '\0', '\t');
    Json root;
    try {
        root = JsonText::Parse(text);
    } catch (const JsonText::Refused& error) {
        throw JsonError(error.what());
    }
    // Refused here because a null root would otherwise pass as an empty text or list, or as a
    // record with all its defaults.
    Expect(!root.is_null(), "a value, not null");
    use(JsonReader(&root, mode));
}

void JsonReader::Read(bool& value) const {
    Expect(AsJson(m_Node).is_boolean(), "true or false");
    value = AsJson(m_Node).get<bool>();
}

void JsonReader::Read(int& value) const {
    value = ReadInteger<int>(AsJson(m_Node), "a 32-bit integer");
}

void JsonReader::Read(std::int64_t& value) const {
    value = ReadInteger<std::int64_t>(AsJson(m_Node), "a 64-bit integer");
}

void JsonReader::Read(float& value) const {
    const Json& json = AsJson(m_Node);
    // The range is tested as a double, before narrowing: 1e39 is refused instead of overflowing
    // the float. Integers are accepted too.
    Expect(json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max(), "a number");
    value = json.get<float>();
}

void JsonReader::Read(std::string& value) const {
    Expect(IsNull() || AsJson(m_Node).is_string(), "a text");
    value = IsNull() ? std::string() : AsJson(m_Node).get<std::string>();
}

bool JsonReader::IsNull() const {
    return AsJson(m_Node).is_null();
}

void JsonReader::ForEachEntry(bool allowsNull, const std::function<void(const JsonReader&)>& visit) const {
    Expect(IsNull() || AsJson(m_Node).is_array(), "an array");
    int row = 0;
    for (const Json& entry : AsJson(m_Node)) {
        ++row;
        try {
            Expect(allowsNull || !entry.is_null(), "a value, not null");
            visit(JsonReader(&entry, m_Mode));
        } catch (const JsonError& error) {
            // Each level puts its own place in front as the error passes outward, so the outermost
            // row or name comes first.
            throw JsonError(fmt::format("row {}: {}", row, error.what()));
        }
    }
}

void JsonReader::ForEachMember(const std::function<void(const std::string&, const JsonReader&)>& visit) const {
    Expect(IsNull() || AsJson(m_Node).is_object(), "an object");
    // A null has no items, so the loop does not run and a nested record keeps its values.
    for (const auto& [name, member] : AsJson(m_Node).items()) {
        try {
            visit(name, JsonReader(&member, m_Mode));
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("{}: {}", name, error.what()));
        }
    }
}

void JsonReader::ReadFields(const JsonFields& fields) const {
    ForEachMember([&](const std::string& name, const JsonReader& member) {
        // The text's members drive the lookup, so a listed field that the text lacks is never
        // touched.
        const auto field = std::ranges::find(fields.m_Fields, name, &JsonFields::Field::name);
        if (field != fields.m_Fields.end())
            field->read(member, field->member);
        else if (m_Mode == JsonMode::Strict)
            throw JsonError("unknown field");
    });
}

void JsonWriter::Write(bool value) {
    m_Text += value ? "true" : "false";
}

void JsonWriter::Write(std::int64_t value) {
    m_Text += std::to_string(value);
}

void JsonWriter::Write(float value) {
    Expect(std::isfinite(value), "a finite number");
    // The shortest digits that read back as the same float.
    const std::string digits = fmt::format("{}", value);
    m_Text += digits;
    // Keeps a whole number recognisable as a float: 2 becomes "2.0", while "1e+20" stays as it is.
    if (digits.find_first_of(".e") == std::string::npos) m_Text += ".0";
}

void JsonWriter::Write(const std::string& value) {
    // Quotes and escapes the text; invalid UTF-8 is replaced, where the default handler would
    // throw.
    m_Text += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonWriter::Separate() {
    // Needs an opening bracket already written, since back() on an empty string is undefined. A
    // text ending in a bracket cannot mislead it, as its closing quote comes last.
    if (m_Text.back() != '[' && m_Text.back() != '{') m_Text += ',';
}

void JsonWriter::BeginMember(std::string_view name) {
    Separate();
    Write(std::string(name));
    m_Text += ':';
}

void JsonWriter::WriteFields(const JsonFields& fields) {
    m_Text += '{';
    for (const JsonFields::Field& field : fields.m_Fields) {
        BeginMember(field.name);
        field.write(*this, field.member);
    }
    m_Text += '}';
}

void JsonFields::Append(std::string_view& names, void* member, Read read, Write write) {
    // From "bid, ad" this takes "bid" and leaves " ad", whose space Trim removes on the next call.
    const size_t comma = std::min(names.find(','), names.size());
    m_Fields.push_back({Trim(names.substr(0, comma)), member, read, write});
    // After the last name there is no comma to skip, and the bound keeps the removal within the
    // view.
    names.remove_prefix(std::min(comma + 1, names.size()));
}

}  // namespace loam
