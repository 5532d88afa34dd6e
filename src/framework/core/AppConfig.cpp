/*
 * Reads the settings resource, checks it, and keeps one parsed copy for the run. Keys are not
 * stored but drawn again from a character table at each call.
 */
#include "framework/core/AppConfig.h"

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Resources.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

constexpr int KeyTableLength = 62, KeyLength = 32;

struct LoadedConfig {
    AppConfig config = AppConfig::Load();
};

}  // namespace

// The handler covers the whole body, so decoding errors and the length check below both leave as
// ContentError.
AppConfig AppConfig::Parse(std::string_view json) try {
    auto config = JsonParser::Decode<AppConfig>(json, JsonMode::Strict);
    if (config.KeyCode.size() != KeyTableLength || config.NetKeyCode.size() != KeyTableLength)
        throw JsonError("KeyCode and NetKeyCode must have 62 characters each");
    return config;
} catch (const JsonError& error) {
    throw ContentError(std::string("app.json: ") + error.what());
}

AppConfig AppConfig::Load() {
    const auto json = Resources::Read(ResourceName);
    if (!json) throw ContentError("app.json is missing from the resources");
    return Parse(*json);
}

const AppConfig& AppConfig::Current() {
    return PerRun<LoadedConfig>().config;
}

std::string AppConfig::GetCryptKey(std::string_view table) const {
    // The generator is seeded from PackageName alone, so the same name and table give the same key
    // every time.
    XORandom rand(CryptUtil::GetHashCode(PackageName));
    std::string key;
    while (key.size() < KeyLength) key += table.at(rand.Range(0, KeyTableLength));
    return key;
}

}  // namespace loam
