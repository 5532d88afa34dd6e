// Table rows. A row is a plain struct with LOAM_JSON_FIELDS and a ToKey(). Tables hand their rows out shared
// and immutable, so one stays good whatever becomes of its table. To change a row, copy it and Upsert the copy.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/util/JsonParser.h"

namespace loam {

template <class T>
using RowPtr = std::shared_ptr<const T>;
template <class T>
using RowList = std::vector<RowPtr<T>>;

// The rows of one table in their places, and the look-ups that master and player tables share.
template <class T>
class DBCache {
public:
    using Key = decltype(std::declval<const T&>().ToKey());

    // Null when no row has the key.
    RowPtr<T> Find(const Key& key) const {
        const auto found = m_Places.find(key);
        return found == m_Places.end() ? nullptr : m_Records[found->second];
    }
    bool HasRecord(const Key& key) const { return m_Places.contains(key); }
    int RecordCount() const { return static_cast<int>(m_Places.size()); }

    // A new list, in table order.
    RowList<T> GetAllRecords() const {
        RowList<T> rows = m_Records;
        std::erase(rows, nullptr);
        return rows;
    }
    // Null for an empty table.
    RowPtr<T> GetFirst() const {
        for (const RowPtr<T>& row : m_Records)
            if (row) return row;
        return nullptr;
    }

protected:
    // Takes the rows of a JSON array. A malformed row or a duplicate key throws JsonError and changes nothing.
    void Replace(std::string_view json, JsonMode mode) {
        DBCache fresh;
        for (T& row : JsonParser::DecodeList<T>(json, mode)) {
            const size_t place = fresh.m_Records.size();
            const auto [first, isNew] = fresh.m_Places.emplace(row.ToKey(), place);
            if (!isNew)
                throw JsonError("row " + std::to_string(place + 1) + ": has the same key as row " +
                                std::to_string(first->second + 1));
            fresh.m_Records.push_back(std::make_shared<const T>(std::move(row)));
        }
        *this = std::move(fresh);
    }

    // Null where a row was deleted.
    RowList<T> m_Records;
    std::map<Key, size_t> m_Places;
};

}  // namespace loam
