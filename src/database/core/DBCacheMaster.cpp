#include "database/core/DBCacheMaster.h"

#include "engine/resources/Resources.h"
#include "framework/util/CryptUtil.h"

namespace loam {
namespace {

// Nothing for a missing resource. One that is there but cannot be read must not pass for missing.
std::optional<std::string> ReadTable(std::string_view folder, std::string_view table) {
    const std::string name = std::string(folder).append(table);
    auto content = Resources::Read(name);
    if (!content && Resources::Exists(name)) throw std::runtime_error("the file cannot be read");
    return content;
}

}  // namespace

bool DBMasterTable::DecryptImport(std::string_view key) {
    const auto wrapped = ReadTable(EncDBMPath, TableFileName());
    if (wrapped) ImportJson(CryptData::OpenWrapped(key, *wrapped));
    return wrapped.has_value();
}

bool DBMasterTable::Import() {
    const auto json = ReadTable(DBMPath, TableFileName());
    if (json) ImportJson(*json);
    return json.has_value();
}

}  // namespace loam
