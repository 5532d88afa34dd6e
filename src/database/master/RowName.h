// The name of any master row that has a name_key, in the current language.
#pragma once

#include "database/core/DBRecord.h"
#include "framework/core/AppText.h"

namespace loam {

template <class T>
std::string NameOf(const RowPtr<T>& row, std::string ifMissing = {}) {
    return row ? AppText::GetStr(row->name_key) : ifMissing;
}

}  // namespace loam
