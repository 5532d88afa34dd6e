#include "Settings.h"

#include "Pack.h"
#include "engine/core/Errors.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "gamestate/info/ResAPISetting.h"

namespace loam {

std::string SealSettings(const fs::path& project, const fs::path& file) {
    const std::string json = Packer::Read(file);
    try {
        JsonParser::Decode<ResAPISetting>(json, JsonMode::Strict);
    } catch (const JsonError& error) {
        throw ContentError(file.string() + ": " + error.what());
    }
    return CryptData::SealWrapped(AppConfig::Parse(Packer::Read(project / "config/app.json")).NetCryptKey(), json);
}

}  // namespace loam
