/*
 * Checks each table's JSON by importing it into the table that its file name selects, then seals
 * the same text with the key from config/app.json and writes it as a ".txt" resource.
 */
#include "Pack.h"
#include "database/master/MasterTables.h"
#include "engine/core/Errors.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"

namespace loam {

void PackMasters(Packer& packer) {
    // Part of each fingerprint below, so a new key seals all tables again.
    const std::string key = AppConfig::Parse(Packer::Read(packer.Project() / "config/app.json")).CryptKey();
    MasterTables masters;
    for (const fs::path& file : packer.Sources("assets/master", ".json")) {
        const std::string name = file.stem(), json = Packer::Read(file);
        DBMasterTable* table = masters.FindMaster(name);
        if (!table) throw ContentError(file.string() + ": there is no such master table");
        try {
            // Stays outside Cached, so that the check runs even when the sealed file is kept.
            table->ImportJson(json, JsonMode::Strict);
        } catch (const JsonError& error) {
            throw ContentError(file.string() + ": " + error.what());
        }
        // Every encryption draws a new IV, so only the fingerprint keeps an unchanged table from being rewritten.
        packer.Cached(name, key + json, [&] {
            packer.Write(fs::path(DBMasterTable::EncDBMPath) / (name + ".txt"), CryptData::SealWrapped(key, json));
        });
    }
}

}  // namespace loam
