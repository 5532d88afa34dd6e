// Throws hostile input at what the game reads from outside itself: the save, the preferences, the settings server's
// answer and the configuration. Every reader must take any bytes without a crash, a hang or runaway memory, and a text
// that it accepts must write back as it read, so that nothing is lost by a load and a save.
//
// By default only the cases in cases/ are replayed. With LOAM_FUZZ_SECONDS set, each reader is also fed mutants of its
// seeds for that many seconds; LOAM_FUZZ_SEED picks the sequence, and LOAM_FUZZ_KEEP names a folder where the mutants
// that a reader accepted with a value out of the game's ranges are written, one file each, to be played: a save as a
// sealed file.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/resources/Files.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "gamestate/GameStateTest.h"
#include "gamestate/info/ResAPISetting.h"
#include "gamestate/info/SaveData.h"

namespace loam {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path Cases = fs::path(LOAM_FUZZ_CASES);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The save's inner text with each table's Base64 opened into its JSON, so that mutations reach the rows.
Json OpenTables(const std::string& storage) {
    Json json = Json::parse(storage);
    for (auto& [name, value] : json.items())
        if (name.starts_with("t_") && value.is_string())
            value = Json::parse(CryptUtil::FromBase64(value.get<std::string>()));
    return json;
}

std::string CloseTables(Json json) {
    for (auto& [name, value] : json.items())
        if (name.starts_with("t_") && !value.is_string()) value = CryptUtil::ToBase64(value.dump());
    return json.dump();
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_Random(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

    // A hostile value of any kind.
    Json HostileValue() {
        static const std::vector<Json> values = {-1,
                                                 0,
                                                 1,
                                                 2,
                                                 7,
                                                 99,
                                                 100,
                                                 1000,
                                                 -2147483648LL,
                                                 2147483647,
                                                 2147483648LL,
                                                 -2147483649LL,
                                                 9223372036854775807LL,
                                                 std::numeric_limits<std::uint64_t>::max(),
                                                 1e308,
                                                 -1e308,
                                                 0.5,
                                                 -0.0,
                                                 3.4e38,
                                                 1e39,
                                                 "",
                                                 "x",
                                                 "../../../etc/passwd",
                                                 "file:///etc/passwd",
                                                 "javascript:alert(1)",
                                                 "1.0.0",
                                                 "99999.99999.99999",
                                                 "-1.-1",
                                                 "1..2",
                                                 "1.0.0.0.0.0.0.0",
                                                 nullptr,
                                                 true,
                                                 false,
                                                 Json::array(),
                                                 Json::object(),
                                                 Json::array({1, 2})};
        return values[Pick(static_cast<int>(values.size()))];
    }

    // Changes one node below `root`, or the root itself.
    void MutateTree(Json& root) {
        std::vector<Json*> nodes;
        const std::function<void(Json&)> collect = [&](Json& node) {
            nodes.push_back(&node);
            if (node.is_structured())
                for (auto& child : node) collect(child);
        };
        collect(root);
        Json& node = *nodes[Pick(static_cast<int>(nodes.size()))];
        switch (Pick(7)) {
            case 0: node = HostileValue(); break;
            case 1:
                if (node.is_array() && !node.empty())
                    node.push_back(node[Pick(static_cast<int>(node.size()))]);
                else
                    node = HostileValue();
                break;
            case 2:
                if (node.is_array() && !node.empty())
                    node.erase(node.begin() + Pick(static_cast<int>(node.size())));
                else if (node.is_object() && !node.empty())
                    node.erase(std::next(node.begin(), Pick(static_cast<int>(node.size()))));
                break;
            case 3:
                // A step beside the value, wrapping round at the ends of the range.
                if (node.is_number_integer())
                    node = static_cast<std::int64_t>(node.get<std::uint64_t>() +
                                                     static_cast<std::uint64_t>((Pick(2) ? 1 : -1) * (1 + Pick(200))));
                else
                    node = HostileValue();
                break;
            case 4:
                if (node.is_number())
                    node = -node.get<double>();
                else
                    node = HostileValue();
                break;
            case 5:
                if (node.is_array())
                    for (int i = Pick(3000); i > 0; --i) node.push_back(node.empty() ? Json(1) : node[0]);
                break;
            default:
                if (node.is_object() && !node.empty()) {
                    auto member = std::next(node.begin(), Pick(static_cast<int>(node.size())));
                    node[member.key()] = HostileValue();
                }
                break;
        }
    }

    // Changes the bytes themselves.
    void MutateBytes(std::string& text) {
        if (text.empty()) text = "{";
        const auto at = [&] { return static_cast<size_t>(Pick(static_cast<int>(text.size()))); };
        switch (Pick(9)) {
            case 0: text[at()] ^= static_cast<char>(1 << Pick(8)); break;
            case 1: text.resize(at()); break;
            case 2: text[at()] = "{}[]\",:0-e.\\"[Pick(12)]; break;
            case 3: text.insert(at(), std::string(static_cast<size_t>(1 + Pick(200)), '[')); break;
            case 4: {
                const size_t from = at(), length = std::min<size_t>(text.size() - from, 1 + Pick(64));
                text.insert(at(), text.substr(from, length));
                break;
            }
            case 5: {
                // A duplicated member.
                const size_t colon = text.find(':', at());
                const size_t quote =
                    colon == std::string::npos ? colon : text.rfind('"', text.rfind('"', colon - 1) - 1);
                const size_t end = colon == std::string::npos ? colon : text.find_first_of(",}", colon);
                if (end != std::string::npos && quote != std::string::npos && quote < colon)
                    text.insert(end, "," + text.substr(quote, end - quote));
                break;
            }
            case 6:
                text.insert(at(), Pick(20) == 0 ? "\"" + std::string(10 << 20, 'a') + "\"" : "\"\\u0000\\ud800\"");
                break;
            case 7:
                text.insert(at(), std::array{"NaN", "Infinity", "-Infinity", "1e400", "-1e400", "1e-400", "0x10",
                                             "01"}[Pick(8)]);
                break;
            default: text.erase(at(), 1 + Pick(16)); break;
        }
    }

private:
    std::mt19937_64 m_Random;
};

// One reader: its seeds, how a mutant is made of a seed, and what is fed. `feed` gives whether the text was accepted
// and, for an accepted one, what of it lies outside the game's ranges.
struct Reader {
    std::string name;
    // The seeds are files as the game writes them; this gives what of such a file the reader takes.
    std::function<std::string(const std::string&)> fromFile;
    std::function<std::string(Mutator&, const std::string&)> mutate;
    std::function<std::vector<std::string>(const std::string&)> feed;
};

class ReaderFuzz : public GameStateTest {
protected:
    static std::string MutateJson(Mutator& mutator, const std::string& seed, bool opensTables) {
        if (mutator.Pick(3) > 0) {
            try {
                Json json = opensTables ? OpenTables(seed) : Json::parse(seed);
                for (int i = 1 + mutator.Pick(3); i > 0; --i) mutator.MutateTree(json);
                return opensTables ? CloseTables(std::move(json)) : json.dump();
            } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
            }
        }
        std::string text = seed;
        mutator.MutateBytes(text);
        return text;
    }

    // What an accepted save holds that the game never writes.
    static std::vector<std::string> OutOfRange(const PlayerTables& tables) {
        std::vector<std::string> found;
        const auto note = [&](bool holds, std::string_view what) {
            if (holds) found.emplace_back(what);
        };
        const MasterTables& masters = Db();
        const auto user = tables.dbTUserCache.GetFirst();
        note(user->free_gem < 0, "gems below 0");
        note(user->gold < 0 || user->gold > DBTUser::MaxGold, "gold out of range");
        note(user->party_no < DBTParty::StartPartyNo || user->party_no > DBTParty::MaxParties, "no such party");
        note(!tables.dbTHeroCache.Find(user->hero_id), "the hero in use is not owned");
        note(user->character_max < 0, "room below 0");
        for (const auto& hero : tables.dbTHeroCache.GetAllRecords())
            note(!masters.dbMHeroCache.Find(hero->hero_id), "a hero with no row");
        for (const auto& chara : tables.dbTCharacterCache.GetAllRecords()) {
            note(!masters.dbMCharacterCache.Find(chara->character_id), "a guard with no row");
            note(chara->lv < 1 || chara->lv > 200, "a level past the table");
            note(chara->exp < 0, "experience below 0");
        }
        for (const auto& slot : tables.dbTPartyCache.GetAllRecords()) {
            note(!tables.dbTCharacterCache.Find(slot->character_uid), "a party slot that points at nothing");
            note(slot->no < 1 || slot->no > DBTParty::MaxMembers || slot->party_no < 1 ||
                     slot->party_no > DBTParty::MaxParties,
                 "a party slot out of range");
        }
        for (const auto& stock : tables.dbTCharacterStockCache.GetAllRecords())
            note(stock->count < 0, "a stock below 0");
        for (const auto& item : tables.dbTItemCache.GetAllRecords())
            note(item->count < 0 || item->equip < 0 || item->equip > item->count, "an item count out of range");
        return found;
    }

    // The save's two readers share their seeds, and so do the preferences'.
    static std::string SeedFolder(const Reader& reader) {
        if (reader.name == "save-file") return "save";
        return reader.name == "preferences-file" ? "preferences" : reader.name;
    }

    // The file as a new run finds it. Settings that do not load are never written over: once the game has saved its
    // own, the text is still there, aside or in its place.
    std::vector<std::string> FeedPreferencesFile(const std::string& text) {
        const std::string folder = AppModel::DataPath();
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("preferences")) fs::remove(entry.path());
        Files::WriteAtomically(folder + "preferences.json", text);
        Restart();
        const bool isLoaded = App().IsConfigLoaded();
        App().SaveConfig();
        if (isLoaded) return {"accepted"};
        bool isKept = false;
        for (const auto& entry : fs::directory_iterator(folder))
            isKept |= entry.path().filename().string().starts_with("preferences.json.aside-") &&
                      Files::Read(entry.path().string()) == text;
        // A file that holds other values alone is a first start's, and keeps them.
        const Json json = JsonText::ParseOrDiscard(text);
        const bool isFirstStart = json.is_object() && !json.contains(AppModel::KeySaveData);
        if (!isKept && !isFirstStart) return {"accepted", "written over"};
        return {};
    }
    static AppModel& App() { return AppModel::Instance(); }

    std::vector<Reader> Readers() {
        const std::string key = AppModel::CryptKey();
        return {
            {"save", [key](const std::string& file) { return CryptData::Open(key, file); },
             [](Mutator& mutator, const std::string& seed) { return MutateJson(mutator, seed, true); },
             [](const std::string& text) -> std::vector<std::string> {
                 PlayerTables tables;
                 try {
                     tables.LoadTables(text);
                 } catch (const std::runtime_error&) {
                     return {};
                 }
                 // What was accepted writes back as it read.
                 const std::string written = tables.ExportTables();
                 PlayerTables again;
                 again.LoadTables(written);
                 EXPECT_EQ(again.ExportTables(), written);
                 auto found = OutOfRange(tables);
                 found.insert(found.begin(), "accepted");
                 return found;
             }},
            {"save-file", [](const std::string& file) { return file; },
             [](Mutator& mutator, const std::string& seed) {
                 std::string text = seed;
                 mutator.MutateBytes(text);
                 return text;
             },
             [key](const std::string& text) -> std::vector<std::string> {
                 try {
                     PlayerTables().LoadTables(CryptData::Open(key, text));
                     return {"accepted"};
                 } catch (const std::runtime_error&) {
                     return {};
                 }
             }},
            {"preferences",
             [key](const std::string& file) {
                 return CryptData::Open(key, Json::parse(file).at(AppModel::KeySaveData).get<std::string>());
             },
             [](Mutator& mutator, const std::string& seed) { return MutateJson(mutator, seed, false); },
             [key](const std::string& text) -> std::vector<std::string> {
                 try {
                     const auto data = JsonParser::Decode<SaveData>(text);
                     // The settings that the game applies, as it applies them.
                     (void)data.systemSetting.AppLanguage();
                     CryptData::Open(key, CryptData::Seal(key, JsonParser::Encode(data)));
                     EXPECT_EQ(JsonParser::Decode<SaveData>(JsonParser::Encode(data)), data);
                     return {"accepted"};
                 } catch (const std::runtime_error&) {
                     return {};
                 }
             }},
            {"preferences-file", [](const std::string& file) { return file; },
             [](Mutator& mutator, const std::string& seed) { return MutateJson(mutator, seed, false); },
             [this](const std::string& text) { return FeedPreferencesFile(text); }},
            {"settings", [](const std::string& file) { return file; },
             [](Mutator& mutator, const std::string& seed) { return MutateJson(mutator, seed, false); },
             [](const std::string& text) -> std::vector<std::string> {
                 ResAPISetting setting;
                 try {
                     setting = JsonParser::Decode<ResAPISetting>(text);
                 } catch (const JsonError&) {
                     return {};
                 }
                 try {
                     AppModel::Instance().SetServerSetting(setting);
                 } catch (const std::runtime_error&) {
                     return {"refused by the model"};
                 }
                 return {"accepted"};
             }},
            {"config", [](const std::string& file) { return file; },
             [](Mutator& mutator, const std::string& seed) { return MutateJson(mutator, seed, false); },
             [](const std::string& text) -> std::vector<std::string> {
                 try {
                     const AppConfig config = AppConfig::Parse(text);
                     (void)config.CryptKey();
                     return {"accepted"};
                 } catch (const std::runtime_error&) {
                     return {};
                 }
             }},
        };
    }

    static std::vector<std::string> Seeds(const Reader& reader) {
        std::vector<std::string> seeds;
        for (const auto& entry : fs::directory_iterator(Cases / "seeds" / SeedFolder(reader)))
            seeds.push_back(reader.fromFile(ReadFile(entry.path())));
        std::ranges::sort(seeds);
        return seeds;
    }
};

TEST_F(ReaderFuzz, TakesTheCasesThatMattered) {
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // A seed is a file of today's game, which reads whole and within the game's ranges.
        for (const std::string& seed : Seeds(reader))
            EXPECT_EQ(reader.feed(seed), std::vector<std::string>{"accepted"});
        // A case that was found, a file as the game would find it, is refused or read within the game's ranges.
        const fs::path found = Cases / "found" / reader.name;
        if (!fs::exists(found)) continue;
        for (const auto& entry : fs::directory_iterator(found)) {
            SCOPED_TRACE(entry.path().filename().string());
            const auto outcome = reader.feed(reader.fromFile(ReadFile(entry.path())));
            if (!outcome.empty()) {
                EXPECT_EQ(outcome, std::vector<std::string>{"accepted"});
            }
        }
    }
}

TEST_F(ReaderFuzz, Mutates) {
    const char* seconds = std::getenv("LOAM_FUZZ_SECONDS");
    if (!seconds) GTEST_SKIP() << "LOAM_FUZZ_SECONDS is not set";
    const char* seedText = std::getenv("LOAM_FUZZ_SEED");
    const char* keep = std::getenv("LOAM_FUZZ_KEEP");
    const char* only = std::getenv("LOAM_FUZZ_READER");
    Mutator mutator(seedText ? std::stoull(seedText) : 1);
    for (const Reader& reader : Readers()) {
        if (only && reader.name != only) continue;
        const auto seeds = Seeds(reader);
        std::map<std::string, int> outcomes;
        int runs = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::stod(seconds));
        std::vector<std::string> pool = seeds;
        while (std::chrono::steady_clock::now() < end) {
            std::string text = reader.mutate(mutator, pool[mutator.Pick(static_cast<int>(pool.size()))]);
            const auto found = reader.feed(text);
            ++runs;
            if (found.empty()) ++outcomes["refused"];
            for (const std::string& what : found) ++outcomes[what];
            // Accepted mutants breed further ones, so that faults two steps away from a seed are reached.
            if (!found.empty() && pool.size() < 2000 && text.size() < 1 << 20) pool.push_back(text);
            if (keep && found.size() > 1) {
                fs::create_directories(fs::path(keep) / reader.name);
                // A save is kept sealed, as the game would find it.
                std::ofstream(fs::path(keep) / reader.name / fmt::format("{:08}-{}", runs, found[1]), std::ios::binary)
                    << (reader.name == "save" ? CryptData::Seal(AppModel::CryptKey(), text) : text);
            }
        }
        std::string summary;
        for (const auto& [what, count] : outcomes) summary += fmt::format(" {}={}", what, count);
        fmt::print("{}: runs={}{}\n", reader.name, runs, summary);
    }
}

}  // namespace
}  // namespace loam
