#include "engine/resources/Preferences.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Environment.h"
#include "engine/core/JsonText.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Files.h"

namespace loam::Preferences {
namespace {

std::string FilePath() {
    return Env().dataFolder + "/preferences.json";
}

// Far more than the game keeps here, which is under a kilobyte: a longer file is damaged, and is not read.
constexpr std::uintmax_t MaxFileBytes = 16 << 20;

std::string ReadFile(const std::string& path) {
    std::error_code unknown;
    if (std::filesystem::file_size(path, unknown) > MaxFileBytes && !unknown) return "";
    return Files::Read(path).value_or("");
}

struct Store {
    Store() {
        if (values.is_object()) return;
        values = nlohmann::json::object();
        std::error_code unknown;
        if (std::filesystem::exists(path, unknown)) isSetAside = isPendingAside = true;
        MoveAside();
    }

    // Renames the damaged file to the first free name beside it. False while it is still in its place.
    bool MoveAside() {
        if (!isPendingAside) return true;
        std::error_code error;
        int copy = 1;
        const auto aside = [&] { return path + ".aside-" + std::to_string(copy); };
        while (std::filesystem::exists(aside(), error)) ++copy;
        if (!error) std::filesystem::rename(path, aside(), error);
        isPendingAside = static_cast<bool>(error);
        if (isPendingAside) lastWriteError = error;
        return !isPendingAside;
    }

    std::string path = FilePath();
    nlohmann::json values = JsonText::ParseOrDiscard(ReadFile(path));
    bool isSetAside = false;
    // A damaged file that is still in its place, and so must not be written over.
    bool isPendingAside = false;
    std::error_code lastWriteError;
};

}  // namespace

std::optional<std::string> Get(std::string_view key) {
    const auto& values = PerRun<Store>().values;
    const auto found = values.find(key);
    if (found == values.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool Has(std::string_view key) {
    return PerRun<Store>().values.contains(key);
}

bool Set(const std::string& key, std::string value) {
    Store& store = PerRun<Store>();
    store.values[key] = std::move(value);
    if (!store.MoveAside()) return false;
    try {
        Files::WriteAtomically(store.path, store.values.dump(2));
        return true;
    } catch (const std::system_error& error) {
        store.lastWriteError = error.code();
        return false;
    }
}

std::error_code LastWriteError() {
    return PerRun<Store>().lastWriteError;
}

void SetAside() {
    Store& store = PerRun<Store>();
    std::error_code unknown;
    if (!std::filesystem::exists(store.path, unknown)) return;
    store.isSetAside = store.isPendingAside = true;
    store.MoveAside();
}

void RemoveLeftovers() {
    Files::RemoveLeftovers(FilePath());
}

bool IsSetAside() {
    return PerRun<Store>().isSetAside;
}

}  // namespace loam::Preferences
