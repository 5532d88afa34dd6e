// Read-only tables of design data, in the order of their files.
#pragma once

#include <algorithm>

#include "database/core/DBRecord.h"

namespace loam {

// A master table of any row type.
class DBMasterTable {
public:
    static constexpr std::string_view DBMPath = "Database/master/", EncDBMPath = "Database/encmaster/";

    virtual ~DBMasterTable() = default;

    virtual std::string_view TableFileName() const = 0;
    // Replaces the rows by those of a JSON array. A fault throws a JsonError that names the row, and changes nothing.
    virtual void ImportJson(std::string_view json, JsonMode mode = JsonMode::Lenient) = 0;

    // These import the table's encrypted or plain resource. They give false when there is none, and throw a
    // std::runtime_error when it does not decode.
    bool DecryptImport(std::string_view key);
    bool Import();
};

template <class T>
class DBCacheMaster : public DBCache<T>, public DBMasterTable {
public:
    std::string_view TableFileName() const override { return T::TableName; }
    void ImportJson(std::string_view json, JsonMode mode = JsonMode::Lenient) override {
        this->Replace(json, mode);
        m_IsMaster = true;
        OnAfterImport();
    }
    // Whether anything was imported, even an empty array.
    bool IsMaster() const { return m_IsMaster; }

protected:
    virtual void OnAfterImport() {}

private:
    bool m_IsMaster = false;
};

// A master table whose rows are also grouped by one column. A group's list is the table's own and lasts until the
// next import; where there are no rows it is null, never empty.
template <class T>
class DBCacheIndexed : public DBCacheMaster<T> {
protected:
    // Rows for which `order` gives equal values keep the order of the file.
    template <class Order>
    void BuildIndex(int T::*column, Order order) {
        RowList<T> rows = this->GetAllRecords();
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return order(*a) < order(*b); });
        m_Index.clear();
        for (const RowPtr<T>& row : rows) m_Index[(*row).*column].push_back(row);
    }

    const RowList<T>* FindGroup(int value) const {
        const auto found = m_Index.find(value);
        return found == m_Index.end() ? nullptr : &found->second;
    }

private:
    std::map<int, RowList<T>> m_Index;
};

// A group's rows, or an empty list in place of null.
template <class T>
const RowList<T>& OrEmpty(const RowList<T>* group) {
    static const RowList<T> none;
    return group ? *group : none;
}

}  // namespace loam
