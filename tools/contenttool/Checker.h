// What the checks of content share: the places that a fault can be laid at, and the master tables and texts, which are
// read once, on first use. A check never stops at a fault. Checks need a running Engine and read its resources.
//
//     for (const auto& drop : checker.Rows<DBMEnemyDrop>()) {
//         drop.RequireRow<DBMEnemy>(drop.enemy_id);
//         drop.Require(drop.drop_rate > 0, "a drop_rate of {} never drops", drop.drop_rate);
//     }
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "database/core/DBRecord.h"
#include "engine/core/EnumNames.h"
#include "framework/core/AppRes.h"

namespace loam {

class Checker;

// A file, or a part of one. Every Require reports a fault here unless its condition holds, and says whether it held.
class Place {
public:
    Place(Checker& checker, std::string name) : m_Checker(&checker), m_Name(std::move(name)) {}

    Place Part(std::string_view part) const { return {*m_Checker, fmt::format("{}: {}", m_Name, part)}; }

    template <class... Values>
    bool Require(bool holds, fmt::format_string<Values...> fault, Values&&... values) const {
        if (!holds) Report(fmt::format(fault, std::forward<Values>(values)...));
        return holds;
    }
    // Runs a step that reports its fault by throwing.
    bool RequireLoads(const std::function<void()>& load) const;
    bool RequireSprite(std::string_view name) const;
    // A text with placeholders for no more than the values that it will be given.
    bool RequireText(std::string_view key, int valueCount = 0) const;
    // Gives the row, or null.
    template <class T>
    const T* RequireRow(int key) const;
    // A named value other than Count.
    template <class E>
    bool RequireEnum(std::string_view field, int value) const {
        const std::string_view name = EnumName(static_cast<E>(value));
        return Require(!name.empty() && name != "Count", "{} cannot be {}", field, value);
    }

private:
    void Report(std::string_view fault) const;

    Checker* m_Checker;
    std::string m_Name;
};

template <class T>
struct Row : T, Place {};

class Checker {
public:
    using Texts = NameMap<std::string>;

    // The source file of a resource.
    Place File(std::string_view resource);
    // Whether the resource exists; a fault if not.
    bool RequireResource(std::string_view resource);
    template <class T>
    Place Table() {
        return TableFile(T::TableName);
    }

    // The rows that decode, in the order of the file. Of those with one key only the first is kept.
    template <class T>
    const std::vector<Row<T>>& Rows();
    template <class T>
    const Row<T>* Find(const typename DBCache<T>::Key& key) {
        for (const Row<T>& row : Rows<T>())
            if (row.ToKey() == key) return &row;
        return nullptr;
    }
    // Empty when the file does not load.
    const Texts& TextsOf(AppRes::Language language);

    // Takes a whole line. One that has been reported before is dropped.
    void Report(std::string fault);
    const std::vector<std::string>& Faults() const { return m_Faults; }

private:
    using OnRow = std::function<void(const Place& place, int number, const std::string& json)>;

    Place TableFile(std::string_view table);
    // `blank` is the JSON of a row with all its fields.
    void ReadTable(std::string_view table, const std::string& blank, const OnRow& onRow);

    NameMap<std::any> m_Tables;
    std::map<AppRes::Language, Texts> m_Texts;
    std::vector<std::string> m_Faults;
};

// The placeholders of a text as they are written, such as "{0:N0}".
std::set<std::string> PlaceholdersOf(const std::string& text);

template <class T>
const T* Place::RequireRow(int key) const {
    const T* row = m_Checker->Find<T>(key);
    Require(row, "there is no {} in {}", key, T::TableName);
    return row;
}

template <class T>
const std::vector<Row<T>>& Checker::Rows() {
    std::any& table = m_Tables[std::string(T::TableName)];
    if (!table.has_value()) {
        auto& rows = table.emplace<std::vector<Row<T>>>();
        std::map<typename DBCache<T>::Key, int> numbers;
        ReadTable(T::TableName, JsonParser::Encode(T{}), [&](const Place& place, int number, const std::string& json) {
            const T row = JsonParser::Decode<T>(json, JsonMode::Strict);
            const auto [first, isNew] = numbers.emplace(row.ToKey(), number);
            if (place.Require(isNew, "has the same key as row {}", first->second)) rows.push_back({row, place});
        });
    }
    return std::any_cast<std::vector<Row<T>>&>(table);
}

}  // namespace loam
