// Writable tables of the player's progress. They store copies of what they are given. Table order, which reaches the
// save file, is insertion order, except that a new row first takes the most recently freed place.
#pragma once

#include "database/core/DBRecord.h"

namespace loam {

template <class T>
class DBCacheTable : public DBCache<T> {
public:
    // Replaces the rows by those of a JSON array. A fault throws JsonError and changes nothing.
    void Load(std::string_view json) {
        this->Replace(json, JsonMode::Lenient);
        m_FreePlaces.clear();
        m_IsLoaded = true;
    }
    bool IsLoaded() const { return m_IsLoaded; }

    std::string Export() const {
        std::vector<T> rows;
        for (const RowPtr<T>& row : this->GetAllRecords()) rows.push_back(*row);
        return JsonParser::Encode(rows);
    }

    // Replaces the row with the same key; false when there is none.
    bool Set(const T& value) {
        const auto found = m_Places.find(value.ToKey());
        if (found == m_Places.end()) return false;
        m_Records[found->second] = std::make_shared<const T>(value);
        return true;
    }

    void Upsert(const T& value) {
        if (Set(value)) return;
        if (m_FreePlaces.empty()) {
            m_FreePlaces.push_back(m_Records.size());
            m_Records.emplace_back();
        }
        m_Places[value.ToKey()] = m_FreePlaces.back();
        m_FreePlaces.pop_back();
        Set(value);
    }

    // Only the key of the value matters. False when no row has it.
    bool Delete(const T& value) {
        const auto entry = m_Places.extract(value.ToKey());
        if (!entry) return false;
        m_Records[entry.mapped()] = nullptr;
        m_FreePlaces.push_back(entry.mapped());
        return true;
    }

    // Replaces the row of a table that has exactly one, whatever its key.
    bool SetOnlyUnique(T value) {
        if (this->RecordCount() != 1) return false;
        Drop();
        Upsert(value);
        return true;
    }

    void Drop() {
        m_Records.clear();
        m_Places.clear();
        m_FreePlaces.clear();
    }

private:
    using DBCache<T>::m_Records;
    using DBCache<T>::m_Places;

    std::vector<size_t> m_FreePlaces;
    bool m_IsLoaded = false;
};

}  // namespace loam
