// Authored members. A component lists them once with LOAM_FIELDS, a plain record with LOAM_RECORD_FIELDS, and that
// list drives loading from XML and copying. In XML a member loses its "m_" and starts in lower case.
//
//     bool, integers, float, string   true   12   0.5   any text
//     enum class                      its name
//     Vec2, Vec2i, Vec3, Vec4, Rect   "1 2 3"; a Vec3 may leave out z; a Rect is "x y width height"
//     Color                           "#rrggbb" or "#rrggbbaa"
//     Handle<Object or a component>   a node's name or path, "." for the own object, "@Name" for a template
//     const T*                        the name of an asset, found by T::Find
//     a type with T::Parse(text)      whatever that reads
//     shared_ptr<const Record>        the name of an XML resource
//     Record                          a child element named after the member
//     vector<Record>                  one such element for each entry
//     vector<anything else>           "a b c", or "a; b; c" where entries hold spaces
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#define LOAM_FIELDS(Base, ...)                          \
    void Describe(::loam::FieldList& fields) override { \
        Base::Describe(fields);                         \
        fields.Add(#__VA_ARGS__, __VA_ARGS__);          \
    }

#define LOAM_RECORD_FIELDS(...)                \
    void Describe(::loam::FieldList& fields) { \
        fields.Add(#__VA_ARGS__, __VA_ARGS__); \
    }

namespace loam {

class FieldList;
class Object;
class CopyMap;
struct DataNode;

template <class T>
concept Record = requires(T& record, FieldList& fields) {
    record.Describe(fields);
};

// How members of one type are read and copied. `context` is the object that references are resolved from, if any.
struct FieldType {
    void (*parse)(void* field, std::string_view text, Object* context) = nullptr;
    void (*readElement)(void* field, const DataNode& element, Object* context) = nullptr;
    void (*copy)(void* to, void* from, const CopyMap& map) = nullptr;
    // Points a reference at the object if that has the right component.
    bool (*bind)(void* field, Object& object) = nullptr;
};

namespace detail {
template <class T>
const FieldType& FieldTypeOf();
}

class FieldList {
public:
    template <class... T>
    void Add(const char* names, T&... members) {
        int index = 0;
        (m_Fields.push_back({names, index++, static_cast<void*>(&members), &detail::FieldTypeOf<T>()}), ...);
    }

    // Fills the members that the element gives, and throws ContentError for anything else in it. A reference that
    // it does not give is bound to the node below `context` that is named like the member, if there is one.
    void Read(const DataNode& element, Object* context) const;
    // Both lists must describe the same type.
    void CopyFrom(const FieldList& source, const CopyMap& map) const;
    // The XML names of the members that the element gives neither as an attribute nor as a child, in listed order.
    std::vector<std::string> MissingFrom(const DataNode& element) const;

private:
    struct Field {
        // All the names of the Add that listed it, and its place among them.
        const char* names;
        int index;
        void* member;
        const FieldType* type;
    };
    std::vector<Field> m_Fields;
};

template <Record T>
FieldList FieldsOf(T& record) {
    FieldList fields;
    record.Describe(fields);
    return fields;
}

// These throw std::invalid_argument for a text that is not such a value.
void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, std::int64_t& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, std::string& value);
void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec2i& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Vec4& value);
void ParseValue(std::string_view text, Rect& value);
void ParseValue(std::string_view text, Color& value);

namespace detail {

[[noreturn]] void FailUnknown(std::string_view what, std::string_view name);
std::vector<std::string_view> SplitList(std::string_view text, bool entriesHoldSpaces);
Object& ResolveReference(std::string_view text, Object* context);
// The object itself, or its first component, that passes the test.
Tracked* FindOn(Object& object, bool (*test)(Tracked&));
// The counterpart in the copy, or the original when it lies outside of what was copied.
Tracked* Counterpart(const CopyMap& map, Tracked* original);
bool ReadRecordResource(std::string_view name, const FieldList& fields);

}  // namespace detail

// Reads a record from an XML resource; null when the resource is missing. Throws ContentError.
template <Record T>
std::shared_ptr<T> LoadRecord(std::string_view name) {
    auto record = std::make_shared<T>();
    return detail::ReadRecordResource(name, FieldsOf(*record)) ? record : nullptr;
}

namespace detail {

template <class T>
struct CopiedAsIs {
    static void Copy(T& to, T& from, const CopyMap&) { to = from; }
};

template <class T>
struct Codec : CopiedAsIs<T> {
    static void Parse(T& value, std::string_view text, Object*) {
        if constexpr (std::is_enum_v<T>) {
            const auto parsed = ParseEnum<T>(text);
            if (!parsed) FailUnknown("value", text);
            value = *parsed;
        } else if constexpr (requires { T::Parse(text); }) {
            value = T::Parse(text);
        } else {
            ParseValue(text, value);
        }
    }
};

template <class T>
struct Codec<const T*> : CopiedAsIs<const T*> {
    static void Parse(const T*& value, std::string_view text, Object*) {
        value = text.empty() ? nullptr : T::Find(text);
        if (!value && !text.empty()) FailUnknown("asset", text);
    }
};

template <class T>
struct Codec<std::shared_ptr<const T>> : CopiedAsIs<std::shared_ptr<const T>> {
    static void Parse(std::shared_ptr<const T>& value, std::string_view text, Object*) {
        value = LoadRecord<T>(text);
        if (!value) FailUnknown("resource", text);
    }
};

template <class T>
struct Codec<Handle<T>> {
    static bool Bind(Handle<T>& value, Object& object) {
        value = static_cast<T*>(FindOn(object, [](Tracked& found) { return dynamic_cast<T*>(&found) != nullptr; }));
        return value;
    }
    static void Parse(Handle<T>& value, std::string_view text, Object* context) {
        if (text.empty())
            value = nullptr;
        else if (!Bind(value, ResolveReference(text, context)))
            FailUnknown("component of the needed type on", text);
    }
    static void Copy(Handle<T>& to, Handle<T>& from, const CopyMap& map) {
        to = static_cast<T*>(Counterpart(map, from.Get()));
    }
};

template <Record T>
struct Codec<T> {
    static void ReadElement(T& value, const DataNode& element, Object* context) {
        FieldsOf(value).Read(element, context);
    }
    static void Copy(T& to, T& from, const CopyMap& map) { FieldsOf(to).CopyFrom(FieldsOf(from), map); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void ReadElement(std::vector<T>& list, const DataNode& element, Object* context) requires Record<T> {
        Codec<T>::ReadElement(list.emplace_back(), element, context);
    }
    static void Parse(std::vector<T>& list, std::string_view text, Object* context) requires(!Record<T>) {
        list.clear();
        for (const std::string_view entry : SplitList(
                 text, requires(T vector) { vector.x; }))
            Codec<T>::Parse(list.emplace_back(), entry, context);
    }
    static void Copy(std::vector<T>& to, std::vector<T>& from, const CopyMap& map) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(to[i], from[i], map);
    }
};

template <class T>
constexpr FieldType MakeFieldType() {
    FieldType type;
    type.copy = [](void* to, void* from, const CopyMap& map) {
        Codec<T>::Copy(*static_cast<T*>(to), *static_cast<T*>(from), map);
    };
    if constexpr (requires(T & value) { Codec<T>::Parse(value, "", nullptr); }) {
        type.parse = [](void* field, std::string_view text, Object* context) {
            Codec<T>::Parse(*static_cast<T*>(field), text, context);
        };
    } else {
        type.readElement = [](void* field, const DataNode& element, Object* context) {
            Codec<T>::ReadElement(*static_cast<T*>(field), element, context);
        };
    }
    if constexpr (requires { &Codec<T>::Bind; })
        type.bind = [](void* field, Object& object) { return Codec<T>::Bind(*static_cast<T*>(field), object); };
    return type;
}

template <class T>
const FieldType& FieldTypeOf() {
    static constexpr FieldType type = MakeFieldType<T>();
    return type;
}

}  // namespace detail
}  // namespace loam
