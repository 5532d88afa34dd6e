/*
 * Decodes a settings file strictly to find its faults, then seals the file's own text, not the
 * decoded object, with the network key from config/app.json.
 */
#include "Settings.h"

#include "Pack.h"
#include "engine/core/Errors.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/Extensions.h"
#include "framework/util/JsonParser.h"
#include "gamestate/info/ResAPISetting.h"

namespace loam {

std::string SealSettings(const fs::path& project, const fs::path& file) {
    const std::string json = Packer::Read(file);
    try {
        const auto setting = JsonParser::Decode<ResAPISetting>(json, JsonMode::Strict);
        // A list may be absent, but a null entry decodes without error and has to be refused here.
        const auto hasNull = [](const auto& list) { return list && IsContains(*list, std::nullopt); };
        if (hasNull(setting.lbs) || hasNull(setting.tbs)) throw JsonError("a list has a null entry");
    } catch (const JsonError& error) {
        throw ContentError(file.string() + ": " + error.what());
    }
    return CryptData::SealWrapped(AppConfig::Parse(Packer::Read(project / "config/app.json")).NetCryptKey(), json);
}

}  // namespace loam
