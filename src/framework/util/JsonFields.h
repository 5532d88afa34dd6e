// JSON records. A plain struct lists its stored members once, and that list drives reading, writing and equality:
//
//     struct LootBoxAd {
//         int bid = 0;
//         int ad = 0;
//         LOAM_JSON_FIELDS(LootBoxAd, bid, ad)
//     };
//
// Members are written under their own names in the order listed. They may be bool, int, int64_t, float, string,
// enumerations (as integers), other records, and optional, vector or NameMap of any of these. JsonParser.h has the
// operations; the JSON library itself stays out of every header.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"

#define LOAM_JSON_FIELDS(Type, ...)                 \
    bool operator==(const Type&) const = default;   \
    void DescribeJson(::loam::JsonFields& fields) { \
        fields.Add(#__VA_ARGS__, __VA_ARGS__);      \
    }

namespace loam {

// The message says where the fault lies, as in "row 3: gold: expected a 32-bit integer". Rows count from 1.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What becomes of a member that the record does not have: the game ignores it, checks of content refuse it.
enum class JsonMode { Lenient, Strict };

class JsonFields;

template <class T>
concept JsonRecord = requires(T& record, JsonFields& fields) {
    record.DescribeJson(fields);
};

// One value of a parsed text. A missing member keeps its default. Null empties a text, list or optional and leaves
// a nested record alone; it is an error for a number, the whole text and a list's entry that is not optional.
class JsonReader {
public:
    // The reader handed to `use` is good for that call only.
    static void Parse(std::string_view json, JsonMode mode, const std::function<void(const JsonReader&)>& use);

    void Read(bool& value) const;
    void Read(int& value) const;
    void Read(std::int64_t& value) const;
    void Read(float& value) const;
    void Read(std::string& value) const;
    template <class T>
    requires std::is_enum_v<T>
    void Read(T& value) const {
        int number = 0;
        Read(number);
        value = static_cast<T>(number);
    }
    template <JsonRecord T>
    void Read(T& record) const;
    template <class T>
    void Read(std::optional<T>& value) const {
        if (IsNull())
            value.reset();
        else
            Read(value.emplace());
    }
    template <class T>
    void Read(std::vector<T>& list) const {
        list.clear();
        constexpr bool isOptional = std::is_assignable_v<T&, std::nullopt_t>;
        ForEachEntry(isOptional, [&](const JsonReader& entry) { entry.Read(list.emplace_back()); });
    }
    template <class T>
    void Read(NameMap<T>& map) const {
        map.clear();
        ForEachMember([&](const std::string& name, const JsonReader& member) { member.Read(map[name]); });
    }

private:
    JsonReader(const void* node, JsonMode mode) : m_Node(node), m_Mode(mode) {}

    bool IsNull() const;
    void ForEachEntry(bool allowsNull, const std::function<void(const JsonReader&)>& visit) const;
    void ForEachMember(const std::function<void(const std::string&, const JsonReader&)>& visit) const;
    void ReadFields(const JsonFields& fields) const;

    const void* m_Node;
    JsonMode m_Mode;
};

// Builds compact JSON text.
class JsonWriter {
public:
    std::string Take() { return std::move(m_Text); }

    void Write(bool value);
    void Write(int value) { Write(std::int64_t{value}); }
    void Write(std::int64_t value);
    void Write(float value);
    void Write(const std::string& value);
    template <class T>
    requires std::is_enum_v<T>
    void Write(T value) { Write(static_cast<int>(value)); }
    template <JsonRecord T>
    void Write(const T& record);
    template <class T>
    void Write(const std::optional<T>& value) {
        if (value)
            Write(*value);
        else
            m_Text += "null";
    }
    template <class T>
    void Write(const std::vector<T>& list) {
        m_Text += '[';
        for (const T& entry : list) {
            Separate();
            Write(entry);
        }
        m_Text += ']';
    }
    template <class T>
    void Write(const NameMap<T>& map) {
        m_Text += '{';
        for (const auto& [name, member] : map) {
            BeginMember(name);
            Write(member);
        }
        m_Text += '}';
    }

private:
    void Separate();
    void BeginMember(std::string_view name);
    void WriteFields(const JsonFields& fields);

    std::string m_Text;
};

// The members of one record, with their types erased.
class JsonFields {
public:
    template <class... T>
    void Add(std::string_view names, T&... members) {
        (Append(names, &members, &ReadMember<T>, &WriteMember<T>), ...);
    }

private:
    friend class JsonReader;
    friend class JsonWriter;

    using Read = void (*)(const JsonReader&, void*);
    using Write = void (*)(JsonWriter&, const void*);
    struct Field {
        std::string_view name;
        void* member;
        Read read;
        Write write;
    };

    template <class T>
    static void ReadMember(const JsonReader& reader, void* member) {
        reader.Read(*static_cast<T*>(member));
    }
    template <class T>
    static void WriteMember(JsonWriter& writer, const void* member) {
        writer.Write(*static_cast<const T*>(member));
    }
    // Takes the member's name off the front of `names`.
    void Append(std::string_view& names, void* member, Read read, Write write);

    std::vector<Field> m_Fields;
};

template <JsonRecord T>
void JsonReader::Read(T& record) const {
    JsonFields fields;
    record.DescribeJson(fields);
    ReadFields(fields);
}

template <JsonRecord T>
void JsonWriter::Write(const T& record) {
    JsonFields fields;
    // Describing only takes addresses, and writing only reads through them.
    const_cast<T&>(record).DescribeJson(fields);
    WriteFields(fields);
}

}  // namespace loam
