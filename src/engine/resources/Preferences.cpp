#include "engine/resources/Preferences.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Environment.h"
#include "engine/core/JsonText.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Files.h"

namespace loam::Preferences {
namespace {

struct Store {
    Store() {
        if (!values.is_object()) values = nlohmann::json::object();
    }

    std::string path = Env().dataFolder + "/preferences.json";
    nlohmann::json values = JsonText::ParseOrDiscard(Files::Read(path).value_or(""));
};

}  // namespace

std::optional<std::string> Get(std::string_view key) {
    const auto& values = PerRun<Store>().values;
    const auto found = values.find(key);
    if (found == values.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool Set(const std::string& key, std::string value) {
    Store& store = PerRun<Store>();
    store.values[key] = std::move(value);
    try {
        Files::WriteAtomically(store.path, store.values.dump(2));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace loam::Preferences
