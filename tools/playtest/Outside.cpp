// What a script can do to the game's surroundings: its server and its data folder.
#include "Script.h"
#include "engine/resources/Files.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "harness/LoopbackServer.h"

namespace loam::playtest {
namespace {

AppConfig PackedConfig() {
    // A missing app.json throws here, since value() has nothing to give.
    return AppConfig::Parse(Files::Read(Driver::ResourceFolder() + "/app.json").value());
}

void Serve(const Line& line) {
    // Static, so the server outlives the command and later calls use the same one.
    static LoopbackServer server;
    AppConfig config = PackedConfig();
    config.URLBase = server.Url();
    config.URLStorePage = server.Url("store");
    // The overlay keeps all other settings of the packed config, including the key that seals the
    // answer below.
    line.driver.surroundings.overlays[std::string(AppConfig::ResourceName)] = JsonParser::Encode(config);

    // Without a second word the body is an empty object. Every single quote is turned, so {'a':1}
    // becomes {"a":1}, and the text itself cannot contain an apostrophe.
    const std::string json = ReplaceAll(line.Has(1) ? line.Word(1) : "{}", "'", "\"");
    server.Serve("and", {{static_cast<int>(line.Number(0)), CryptData::SealWrapped(config.NetCryptKey(), json)}});
}

void OverlayTable(const Line& line) {
    const AppConfig config = PackedConfig();
    // Tables are sealed with CryptKey, whereas server answers use NetCryptKey.
    line.driver.surroundings.overlays["Database/encmaster/" + line.Word(0)] =
        CryptData::SealWrapped(config.CryptKey(), ReplaceAll(line.Word(1), "'", "\""));
}

std::string DataFile(const Driver& driver, std::string_view name) {
    return std::filesystem::path(driver.surroundings.dataFolder) / name;
}

const Command commands[] = {
    {"serve STATUS [JSON]", "a real settings server from the next start; ' stands for a quote", Serve, false},
    {"table NAME JSON", "stands in for a master table from the next start; ' stands for a quote", OverlayTable, false},
    {"write-data FILE TEXT", "overwrites a file of the data folder",
     [](const Line& line) { Files::WriteAtomically(DataFile(line.driver, line.Word(0)), line.Word(1)); }, false},
    {"block-data FILE", "puts a folder where the game wants to write that file, in place of the file",
     [](const Line& line) {
         const std::string path = DataFile(line.driver, line.Word(0));
         // A folder left by an earlier call is kept, so the command can be repeated; removing a
         // file that does not exist is no error.
         if (!std::filesystem::is_directory(path)) std::filesystem::remove(path);
         std::filesystem::create_directories(path);
     },
     false},
};

const State states[] = {
    {"data:FILE", "the content of a file of the data folder, or \"missing\"",
     [](const Driver& driver, std::string_view name) {
         // An empty file gives an empty text, which tells it apart from a missing one.
         return Files::Read(DataFile(driver, name)).value_or("missing");
     }},
};

// Initialising this constant does the registering, so it must stay below both tables, which are
// initialised in order of definition.
const bool registered = Register(commands) && Register(states);

}  // namespace
}  // namespace loam::playtest
