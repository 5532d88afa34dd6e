/*
 * Looks resources up in an index of names that is filled by walking the resource folder. Files are
 * indexed by path and read from disk at each Read, while overlaid content is kept in memory in the
 * same index, so lookups and listings see both alike.
 */
#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/core/Environment.h"
#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/resources/Files.h"

namespace loam::Resources {
namespace {

struct Index {
    // An entry is a file, or content laid over the folder.
    struct Entry {
        // At most one of the two is set, and Read prefers the path.
        std::optional<std::string> path, content;
    };

    Index() {
        namespace fs = std::filesystem;
        const fs::path folder = Env().resourceFolder;
        std::error_code missing;
        for (const auto& file : fs::recursive_directory_iterator(folder, missing)) {
            if (!file.is_regular_file()) continue;
            // "Database/lang/game_text_en.xml" under the folder becomes
            // "Database/lang/game_text_en". Files that differ only in their last extension share
            // one entry, and the one met last wins.
            entries[file.path().lexically_relative(folder).replace_extension().generic_string()].path = file.path();
        }
    }

    NameMap<Entry> entries;
};

const Index::Entry* Find(std::string_view name) {
    const auto& entries = PerRun<Index>().entries;
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

bool Exists(std::string_view name) {
    return Find(name);
}

std::optional<std::string> Read(std::string_view name) {
    const Index::Entry* entry = Find(name);
    if (!entry) return std::nullopt;
    return entry->path ? Files::Read(*entry->path) : entry->content;
}

std::optional<std::string> PathOf(std::string_view name) {
    const Index::Entry* entry = Find(name);
    // Overlaid content has no file, so this gives nothing for it although Exists is true.
    return entry ? entry->path : std::nullopt;
}

std::vector<std::string> List(std::string_view folder) {
    const std::string prefix = folder.empty() ? "" : std::string(folder) + '/';
    const auto& entries = PerRun<Index>().entries;
    std::vector<std::string> names;
    // Names with the same prefix stand together in sorted order, so the walk stops at the first
    // that differs. The slash in the prefix keeps "Database2/x" out of a listing of "Database".
    for (auto at = entries.lower_bound(prefix); at != entries.end() && at->first.starts_with(prefix); ++at)
        names.push_back(at->first);
    return names;
}

void Overlay(std::string name, std::optional<std::string> content) {
    auto& entries = PerRun<Index>().entries;
    // The whole entry is replaced, which clears the path; if it stayed, Read would still go to the
    // file.
    if (content)
        entries[std::move(name)] = {.content = std::move(content)};
    else
        entries.erase(name);
}

}  // namespace loam::Resources
