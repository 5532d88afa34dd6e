/*
 * Reads the master tables and language files for the checks and gathers the faults. ReadTable
 * parses a table, checks its shape and passes each row on as JSON for Checker::Rows to decode,
 * while TextsOf loads a language and keeps it. Steps that may throw run inside
 * Place::RequireLoads, which turns the exception into a fault, so the checks go on with whatever
 * did load. Faults from every Place end in Checker::Report.
 */
#include "Checker.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "Pack.h"
#include "database/core/DBCacheMaster.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"

namespace loam {
namespace {

using Json = nlohmann::ordered_json;

// Reports the members that are written twice, of which a parser silently keeps one.
Json ParseJson(const Place& file, const std::string& text) {
    std::set<std::string> names;
    int row = 0;
    return Json::parse(text, [&](int depth, Json::parse_event_t event, const Json& value) {
        if (event == Json::parse_event_t::object_start) {
            names.clear();
            // Only objects directly inside the outer array start at depth 1, so this counts the
            // rows. A language file is one object at depth 0, so its row stays 0 and its faults
            // are laid at the file.
            row += depth == 1;
        } else if (event == Json::parse_event_t::key) {
            const Place place = row > 0 ? file.Part(fmt::format("row {}", row)) : file;
            place.Require(names.insert(value).second, "{} is given twice", value.dump());
        }
        // Keeps the value; false would drop it from the result.
        return true;
    });
}

// The plain table where there is one, and otherwise the packed one.
std::string ReadMaster(std::string_view table) {
    if (auto plain = Resources::Read(fmt::format("{}{}", DBMasterTable::DBMPath, table))) return *plain;
    const auto sealed = Resources::Read(fmt::format("{}{}", DBMasterTable::EncDBMPath, table));
    // ReadTable calls this inside RequireLoads, which reports the message as a fault of the table.
    if (!sealed) throw std::runtime_error("the file is missing");
    return CryptData::OpenWrapped(AppConfig::Current().CryptKey(), *sealed);
}

}  // namespace

void Place::Report(std::string_view fault) const {
    m_Checker->Report(fmt::format("{}: {}", m_Name, fault));
}

bool Place::RequireLoads(const std::function<void()>& load) const {
    try {
        load();
        return true;
    } catch (const std::exception& error) {
        // A fault in XML names its own resource and line, which may be those of a piece that this file only uses.
        static const std::regex placed(R"(([\w/-]+)\.xml(:\d+: .*))");
        // A message such as "Prefabs/Units/units.xml:12: ..." splits into the resource and ":12:
        // ...". It goes straight to the Checker, without the name of this place, so the same fault
        // met through several files is listed once.
        if (std::cmatch match; std::regex_match(error.what(), match, placed))
            m_Checker->Report(SourceOf(match.str(1)) + match.str(2));
        else
            Report(error.what());
        return false;
    }
}

bool Place::RequireSprite(std::string_view name) const {
    return Require(Sprite::Find(name), "there is no sprite \"{}\"", name);
}

bool Place::RequireText(std::string_view key, int valueCount) const {
    const Checker::Texts& texts = m_Checker->TextsOf(AppRes::Language::Default);
    // A language file that does not load is one fault, not one for each key.
    if (texts.empty()) return false;
    const auto found = texts.find(key);
    if (!Require(found != texts.end(), "there is no text \"{}\"", key)) return false;
    // Stops at the first placeholder without a value, so one call reports at most one of them.
    return std::ranges::all_of(PlaceholdersOf(found->second), [&](const std::string& placeholder) {
        // The number starts after the brace, and strtol stops at the first character that is no
        // digit: "{2:N0}" gives 2, which needs a valueCount of at least 3.
        return Require(std::strtol(&placeholder[1], nullptr, 10) < valueCount, "the text \"{}\" gets no value for {}",
                       key, placeholder);
    });
}

Place Checker::File(std::string_view resource) {
    return {*this, SourceOf(resource)};
}

bool Checker::RequireResource(std::string_view resource) {
    return File(resource).Require(Resources::Exists(resource), "the file is missing");
}

Place Checker::TableFile(std::string_view table) {
    return {*this, fmt::format("assets/master/{}.json", table)};
}

void Checker::ReadTable(std::string_view table, const std::string& blank, const OnRow& onRow) {
    const Place file = TableFile(table);
    Json rows;
    if (!file.RequireLoads([&] { rows = ParseJson(file, ReadMaster(table)); })) return;
    if (!file.Require(rows.is_array(), "expected an array of rows")) return;

    // Its keys are the fields that each row must have.
    const Json fields = Json::parse(blank);
    for (int number = 1; const Json& row : rows) {
        const Place place = file.Part(fmt::format("row {}", number));
        // A row that does not decode is one fault; its missing fields are listed only if it does
        // decode.
        if (place.RequireLoads([&] { onRow(place, number, row.dump()); }))
            for (const auto& field : fields.items())
                place.Require(row.contains(field.key()), "{} is missing", field.key());
        // Rows that fail are counted too, so the numbers match the file.
        ++number;
    }
}

const Checker::Texts& Checker::TextsOf(AppRes::Language language) {
    // The entry is made before the file is read, so a file that fails leaves it empty and is not
    // read again. A std::map does not move its entries, so a reference to one language outlasts
    // the loading of another.
    const auto [entry, isNew] = m_Texts.try_emplace(language);
    const std::string_view resource = AppRes::ToLangFile(language);
    if (isNew && RequireResource(resource)) {
        const Place file = File(resource);
        const std::string json = Resources::Read(resource).value_or("");
        // texts refers to the cached entry, so decoding fills the cache itself, and an exception
        // before that leaves it empty.
        file.RequireLoads([&, &texts = entry->second] {
            // Called only for the names given twice that it reports; its result is not used.
            ParseJson(file, json);
            texts = JsonParser::Decode<Texts>(json);
            file.Require(!texts.empty(), "there are no texts");
        });
    }
    return entry->second;
}

void Checker::Report(std::string fault) {
    // Keeps the faults in the order in which they were found.
    if (std::ranges::find(m_Faults, fault) == m_Faults.end()) m_Faults.push_back(std::move(fault));
}

std::set<std::string> PlaceholdersOf(const std::string& text) {
    // Doubled braces are matched only to be passed over.
    static const std::regex pattern(R"(\{\{|\{[^{}]*\})");
    // Each match is taken whole, and the set drops repeats: "{0} of {1}, {0}" gives {0} and {1}.
    // In "{{0}}" the doubled brace is matched first, and the "0}}" left over holds no placeholder.
    std::set<std::string> placeholders(std::sregex_token_iterator(text.begin(), text.end(), pattern), {});
    placeholders.erase("{{");
    return placeholders;
}

}  // namespace loam
