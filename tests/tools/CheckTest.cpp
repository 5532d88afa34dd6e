// Seeds faults in the game's own content, and expects each to be found and laid at its file and row, key or line.
#include <algorithm>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "contenttool/Check.h"
#include "database/master/MasterTables.h"
#include "engine/resources/Resources.h"
#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using Json = nlohmann::ordered_json;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// Patch seeds a fault through a resource overlay, and FaultsOf runs chosen checks over the result.
// Tests that go through cases one at a time call Restart before each, so that a fault seeded for
// one case does not show up in the next.
struct CheckTest : EngineTest {
    // Merges `patch` into every row that has the values of `where`, and gives the place of the first.
    static std::string Patch(const std::string& table, const char* where, const char* patch) {
        // Master tables are stored sealed. The patched rows are sealed again with the same key, so
        // the checks read them by the same path as the shipped ones.
        const std::string resource = "Database/encmaster/" + table, key = AppConfig::Current().CryptKey();
        Json rows = Json::parse(CryptData::OpenWrapped(key, *Resources::Read(resource)));
        size_t first = 0;
        // Runs from the last row to the first, so that `first` ends at the lowest match: with
        // matches in rows 3 and 1 it is set to 3, then to 1. Rows count from 1, and a `where` that
        // matches nothing leaves 0.
        for (size_t number = rows.size(); number > 0; --number) {
            Json& row = rows[number - 1];
            Json wanted = row;
            // Writing the wanted values into a copy changes nothing only if the row has them all
            // already. A field the row lacks is added and so makes a difference, while "{}"
            // changes nothing and thus picks every row.
            wanted.update(Json::parse(where));
            if (wanted != row) continue;
            // In a merge patch null removes a field, which is how a case makes `val_str` go
            // missing. Any other value replaces the field or adds it.
            row.merge_patch(Json::parse(patch));
            first = number;
        }
        Resources::Overlay(resource, CryptData::SealWrapped(key, rows.dump()));
        return fmt::format("assets/master/{}.json: row {}: ", table, first);
    }

    // The checks share one Checker, so the result holds the faults of all of them together.
    static std::vector<std::string> FaultsOf(std::initializer_list<void (*)(Checker&)> checks) {
        Checker checker;
        for (const auto check : checks) check(checker);
        return checker.Faults();
    }
};

TEST_F(CheckTest, OneRunNamesAFaultInEveryRowOfEveryTable) {
    // The shipped content must have no faults to begin with; otherwise those found below might not
    // come from the patches. An assertion, since going on would prove nothing.
    ASSERT_THAT(CheckContent(), testing::IsEmpty());
    MasterTables masters;
    // An empty `where` puts the unknown field into every row of the table.
    for (const DBMasterTable* table : masters.AllMasters())
        Patch(std::string(table->TableFileName()), "{}", R"({"colour": 1})");
    // A single run has to report them all, so a fault in one row or table must not end the reading
    // of the others.
    const auto faults = CheckContent();
    for (const DBMasterTable* table : masters.AllMasters())
        for (const int row : {1, 2})
            EXPECT_THAT(faults, Contains(fmt::format("assets/master/{}.json: row {}: colour: unknown field",
                                                     table->TableFileName(), row)));
}

// Each case breaks one rule that a table keeps within itself or towards other tables, sprites,
// texts and templates. The numbers in `where` pick rows of the shipped tables, so a change of that
// content can call for a change here.
TEST_F(CheckTest, FaultyRowsAreNamed) {
    // The fault lies at the first patched row, unless it names another table.
    const struct {
        // `faultyTable` is for faults that surface away from the patched row, even if in the same
        // table: once character 1101 is renumbered to 7, it is another row, still asking for 1101,
        // that is at fault. Some faults come from a product of fields: a `limit` of 3 and an
        // `ival1` of 7 make 3 * 7 = 21 percent, just over the cap of 20.
        const char *table, *where, *patch, *fault, *faultyTable = nullptr;
    } cases[] = {
        // clang-format off
        {"item", R"({"item_id":101})", R"({"val_str":"9"})", "val_str: expected"},
        {"item", R"({"item_id":101})", R"({"val_str":null})", "val_str is missing"},
        {"item", R"({"item_id":12})", R"({"item_id":11})", "has the same key as row 1"},
        {"item", R"({"item_id":11})", R"({"value":77})", "there is no 77 in dbm_lootbox"},
        {"item", R"({"item_id":101})", R"({"item_id":77})", R"(no sprite "item/item_77")"},
        {"item", R"({"item_id":101})", R"({"equip_kind":8})", "equip_kind cannot be 8"},
        {"quest", R"({"quest_id":101})", R"({"name_key":"quest"})", "must begin with a space"},
        {"character", R"({"character_id":1102})", R"({"info_key":"nope"})", R"(no text "nope")"},
        {"character", R"({"character_id":1101})", R"({"character_id":7})", "no 1101 in dbm_character", "character"},
        {"character_lv", R"({"lv":40})", R"({"lv":140})", "no 40 in dbm_character_lv", "character_lv"},
        {"hero", "{}", R"({"icon_key":"nope"})", R"(no sprite "hero/nope")"},
        {"hero", R"({"hero_id":1003})", R"({"hero_id":77})", "no template Prefabs/Characters/heros/77"},
        {"enemy", "{}", R"({"ai_id":77})", "no template Prefabs/Characters/chara_ais/77"},
        {"enemy", "{}", R"({"name_key":"format_lv"})", "gets no value for {0}"},
        {"enemy", R"({"ai_id":12})", R"({"ai_id":11})", "AI 11 never shoots"},
        {"item", R"({"item_id":801})", R"({"prefab_id":77})", "no template Prefabs/Equips/equipments/77"},
        {"skill", R"({"skill_type":8})", R"({"prefab_id":77})", "no template Prefabs/Equips/bullets/77"},
        {"area", R"({"area_id":1})", R"({"stage_max":2})", "3 levels or more"},
        {"area", R"({"area_id":2})", R"({"unlock_area":4})", "waits for itself"},
        {"area", R"({"coming_soon":1})", R"({"coming_soon":0})", "no plain stage"},
        {"area_stage", R"({"area_id":2})", R"({"elite_spawn":1})", "no plain stage", "area"},
        {"area_stage", R"({"stage_kind":1})", R"({"stage_kind":0})", "no boss stage", "area"},
        {"area_stage", R"({"gimmick_need":0})", R"({"wave":0})", "an endless stage needs"},
        {"area_stage", R"({"gimmick_unit_id":200})", R"({"gimmick_unit_id":300})", "needs unit 200"},
        {"area_stage", "{}", R"({"wave":4,"elite_wave":3,"elite_spawn":3})", "the elites would need 5 waves"},
        {"area_stage", "{}", R"({"wt_type":6})", "wt_type cannot be 6"},
        {"area_stage", "{}", R"({"prefab_id":77})", "there is no stage field 77"},
        {"area_enemy", R"({"enemy_rank":0})", R"({"enemy_rank":1})", "no normal enemy", "area"},
        {"area_enemy", R"({"enemy_rank":1})", R"({"enemy_rank":0})", "no elite enemy", "area_stage"},
        {"area_enemy", R"({"enemy_rank":2})", R"({"enemy_rank":0})", "no boss enemy", "area_stage"},
        {"area_enemy", R"({"area_id":3})", R"({"enemy_rate":0})", "enemy_rate is 0"},
        {"enemy_drop", R"({"enemy_id":2202,"gold":120})", R"({"drop_rate":99})", "boss 2202 drops no gold", "area_enemy"},
        {"enemy_drop", R"({"enemy_id":2203,"gold":200})", R"({"lv":99})", "boss 2203 drops no gold", "area_enemy"},
        {"lootbox_detail", R"({"rarity":3})", R"({"box_rate":1})", "box_rate is 1"},
        {"lootbox", R"({"loot_box_id":2})", R"({"loot_box_id":9})", "the box has no rows"},
        {"area_drop", "{}", R"({"gold":1,"gem":1,"item_id":0,"character_id":0})", "one kind, and this has 2"},
        {"enemy_drop", "{}", R"({"item_id":77})", "there is no 77 in dbm_item"},
        {"quest", R"({"quest_type":13})", R"({"cond_value1":77})", "there is no 77 in dbm_enemy"},
        {"quest", "{}", R"({"quest_type":11})", "quest_type cannot be 11"},
        {"login_bonus", "{}", R"({"open_dt":""})", "is no date"},
        {"login_bonus", "{}", R"({"prev_login_bonus_id":1})", "waits for itself"},
        {"login_bonus_detail", R"({"login_day":2})", R"({"login_day":50})", "on every day", "login_bonus"},
        {"talent", R"({"unlock_id":0})", R"({"unlock_id":2})", "waits for itself"},
        {"talent", R"({"tallent_type":3})", R"({"unlock_hero_id":77})", "there is no 77 in dbm_hero"},
        {"talent", R"({"tallent_type":2})", R"({"unlock_skill_id":11})", "nothing for some or all heroes"},
        {"skill", R"({"skill_id":2})", R"({"skill_type":5})", "nothing for a complement"},
        {"skill", R"({"skill_type":7})", R"({"limit":0})", "needs a limit"},
        {"skill", R"({"skill_type":11})", R"({"limit":3,"ival1":7})", "21 percent, over its cap of 20"},
        {"skill", R"({"skill_type":6})", R"({"limit":3,"ival1":10})", "60 percent, over its cap of 50", "skill"},
        {"character_skill", R"({"skill_id":13})", R"({"support_type":1})", "nothing for a sub"},
        {"character_skill", R"({"skill_id":14})", R"({"skill_id":65})", "nothing for a melee fighter"},
        {"character_skill", R"({"skill_id":35})", R"({"skill_id":14})", "nothing for a shooter"},
        {"character_skill", R"({"skill_id":21})", R"({"skill_id":11})", "serves guards of 2 classes", "skill"},
        {"skill", R"({"skill_id":21})", R"({"name_key":"skill_11_name"})", "is that of skill 11, of another class"},
        // clang-format on
    };
    for (const auto& [table, where, patch, fault, faultyTable] : cases) {
        Restart();
        // Must follow the Restart, since the overlay belongs to the content that the new engine
        // reads.
        std::string place = Patch(std::string("dbm_") + table, where, patch);
        // Without a row number, as the patch does not tell which row of that table will be blamed.
        // An elite enemy turned normal in `area_enemy`, for example, is sought under
        // dbm_area_stage.json.
        if (faultyTable) place = fmt::format("assets/master/dbm_{}.json: ", faultyTable);
        // All six checks run for each case, because a patch in one table may be noticed by the
        // check of another. Place and wording must meet in one message, but further faults are
        // allowed, since one patch can break several rules.
        EXPECT_THAT(FaultsOf({CheckCharacters, CheckFighters, CheckSkills, CheckTalents, CheckAreas, CheckRewards}),
                    Contains(AllOf(StartsWith(place), HasSubstr(fault))));
    }
}

TEST_F(CheckTest, SettingsGiveEveryMemberInItsType) {
    const std::string shipped = *Resources::Read("GameSettings");
    // Faults of members lie at their element.
    const auto line =
        1 + std::count(shipped.begin(), shipped.begin() + static_cast<long>(shipped.find("<GameSettings")), '\n');
    const struct {
        // An empty `to` cuts the attribute out, which makes the member missing; otherwise the
        // member stays but its value cannot be read in its type.
        const char *from, *to;
        std::vector<std::string> faults;
    } cases[] = {
        {R"( timeRewardPop="0.25")", "", {"timeRewardPop is missing"}},
        {R"( uiColorOK="#ffffff" uiColorNG="#f2564b")", "", {"uiColorOK is missing", "uiColorNG is missing"}},
        {R"(timeStamp="0.25")", R"(timeStamp="soon")", {"GameSettings.timeStamp: "}},
        {R"(damageSpreadPlaces="0 0;)", R"(damageSpreadPlaces="0;)", {"GameSettings.damageSpreadPlaces: "}},
    };
    for (const auto& [from, to, expected] : cases) {
        Restart();
        std::string text = shipped;
        // If the shipped settings no longer hold the text, the case would seed nothing and the
        // replacement below would throw, so the test stops here and names the text.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), std::string_view(from).size(), to);
        Resources::Overlay("GameSettings", text);
        const auto faults = FaultsOf({CheckResources});
        // The exact number shows that a bad member brings no further faults with it, and that two
        // missing members are both named in one run.
        EXPECT_EQ(faults.size(), expected.size()) << testing::PrintToString(faults);
        for (const std::string& fault : expected)
            EXPECT_THAT(faults,
                        Contains(StartsWith(fmt::format("assets/settings/GameSettings.xml:{}: {}", line, fault))));
    }
}

// Units form chains through `nextUnitId`, and a fault of a chain is named after the unit it starts
// from, not the one that was replaced. Pointing unit 12 back at 10 therefore gives "unit 10
// loops".
TEST_F(CheckTest, FaultyUnitsAreNamed) {
    const struct {
        int id;
        const char *members, *fault;
    } cases[] = {
        {12, "nextUnitId='77'", "no UnitGimmick with the id 77"},
        {12, "nextUnitId='10'", "unit 10 loops"},
        {301, "gimmickType='Attack'", "unit 300 never takes effect"},
        {300, "nextUnitId='301' matchedEffectiveRank='0'", "unit 300 must merge at rank 0"},
        {12, "nextUnitId='201' gimmickType='ChestBox' mergedEffectiveRank='1'",
         "unit 10 takes effect before its last unit"},
        {201, "gimmickType='Attack' mergedEffectiveRank='1'", "unit 200 must end in MissionItem"},
        {10, "gimmickType='ChestBox' matchedEffectiveRank='0'", "unit 10 must merge at rank 0"},
        {100, "gimmickType='ChestBox' matchedEffectiveRank='0'", "unit 100 must end in None"},
        {1102, "", "no UnitChara with the id 1102"},
    };
    for (const auto& [id, members, fault] : cases) {
        Restart();
        // The overlay replaces the whole template, so the unit has just the members given here and
        // defaults for the rest. That is also why 1102 needs none: its file now holds a
        // UnitGimmick where a UnitChara is looked for.
        Resources::Overlay(fmt::format("Prefabs/Units/units/{}", id),
                           fmt::format("<Object><UnitGimmick prefabId='{}' {}/></Object>", id, members));
        EXPECT_THAT(FaultsOf({CheckUnits}), Contains(HasSubstr(fault)));
    }
}

TEST_F(CheckTest, FaultyFighterTemplatesAreNamed) {
    // One template with three faults. It sets no `prefabId` of its own and so keeps the 1101 of
    // the template it uses, its clips have no "Attack" state, and the node with its AI is removed.
    Resources::Overlay("Prefabs/Characters/guards/7", R"(<Object use="Prefabs/Characters/Guard" p.right="801">
        <Remove node="charaAI"/><Edit node="model"><Animator clips="guide"/></Edit></Object>)");
    Resources::Overlay("Prefabs/Characters/chara_ais/1", R"(<Object use="Prefabs/Characters/KeeperAI" p.rest="0"/>)");
    const auto faults = FaultsOf({CheckFighters});
    // The file and the fault must stand in the same message; otherwise a fault of the other seeded
    // template could satisfy the test.
    for (const char* fault : {"prefabId 1101 is not", "no state \"Attack\"", "needs an AI of its own"})
        EXPECT_THAT(faults, Contains(AllOf(HasSubstr("guards/7"), HasSubstr(fault))));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("chara_ais/1"), HasSubstr("needs a coolTime"))));
}

TEST_F(CheckTest, FaultyTextsAreNamed) {
    const std::string resource = "Database/lang/game_text_es";
    Json texts = Json::parse(*Resources::Read(resource));
    // Null takes a text out, and a string replaces or adds one. All seeds lie under different
    // keys, so one run can show each of them separately.
    texts.merge_patch({{"yes", nullptr},
                       {"item_11_name", nullptr},
                       {"extra", "x"},
                       {"no", "No {0}"},
                       {"ok", "{"},
                       {"format_lv", "{0:N0}"},
                       {"next", "\U000130B8"},
                       {"later", R"(<sprite name="emoji_nope">)"},
                       {"skip", "<colour=#ffffff>x"},
                       {"format_val_max", "{1}: {0}/{1}"}});
    // A Json object cannot hold a key twice, so the duplicate is spliced into the written text:
    // substr(1) drops the opening brace, and the new beginning supplies it together with a second
    // "play".
    Resources::Overlay(resource, R"({"play":"x",)" + texts.dump().substr(1));
    const std::string englishResource = "Database/lang/game_text_en";
    Json english = Json::parse(*Resources::Read(englishResource));
    // This fault is seeded in English itself, so it cannot be found by comparing a translation
    // with English; it lies in what the code hands to the text.
    english["msg_startup_failed"] = "{1} is missing.";
    Resources::Overlay(englishResource, english.dump());

    const std::string file = "assets/lang/game_text_es.json: ";
    const auto faults = FaultsOf({CheckTexts});
    for (const char* fault :
         {"yes: is missing", "item_11_name: is missing", "extra: is not in English", "no: has the placeholders [{0}]",
          "ok: ", "format_lv: {0:N0} is also given texts", "next: no font has the character U+130B8",
          R"(later: there is no sprite "emoji/emoji_nope")", "skip: <colour=#ffffff> is not a tag",
          R"("play" is given twice)"})
        EXPECT_THAT(faults, Contains(StartsWith(file + fault)));
    // The text seeded for this key uses {1} twice and ahead of {0}, yet must pass: the
    // placeholders are compared as a set.
    EXPECT_THAT(faults, Not(Contains(HasSubstr("format_val_max")))) << "order and repeats are the translator's";
    EXPECT_THAT(faults,
                Contains(R"(assets/lang/game_text_en.json: the text "msg_startup_failed" gets no value for {1})"));
}

TEST_F(CheckTest, FaultyScriptLinesAreNamed) {
    // Comments and blank lines count as lines too.
    const struct {
        // A null `fault` marks a line that must be accepted.
        const char *line, *fault;
    } lines[] = {
        {"# a lesson", nullptr},
        {"talk t talk_nope", R"(there is no text "talk_nope")"},
        {"", nullptr},
        {"tlak t talk_gold", R"(there is no command "tlak")"},
        {" talk t talk_gold", R"(there is no command "talk")"},
        {"show-img nope 0,100", R"(there is no sprite "sys/nope")"},
        {"play-se 36", "the sound cannot be 36"},
        {"play-bgm 9", "the music cannot be 9"},
        {"call 99", "there is no script 99"},
        {"zoom-in", "an argument is missing"},
    };
    std::string script;
    // Each entry becomes exactly one line, so its position in the list is its line number in the
    // script. The empty entry gives a blank line.
    for (const auto& [line, fault] : lines) script += fmt::format("{}\n", line);
    Resources::Overlay("Database/eventScripts/02", script);

    const auto faults = FaultsOf({CheckScripts});
    for (int number = 1; const auto& [line, fault] : lines) {
        const std::string place = fmt::format("assets/scripts/02.txt: line {}: ", number++);
        if (fault)
            EXPECT_THAT(faults, Contains(AllOf(StartsWith(place), HasSubstr(fault)))) << line;
        else
            EXPECT_THAT(faults, Not(Contains(StartsWith(place)))) << line;
    }
}

TEST_F(CheckTest, FaultyFilesAreNamed) {
    const struct {
        const char* resource;
        std::optional<std::string> content;
        const char* fault;
    } cases[] = {
        // clang-format off
        {"Database/encmaster/dbm_quest", "garbage", "assets/master/dbm_quest.json: "},
        {"Database/encmaster/dbm_hero_skill", {}, "assets/master/dbm_hero_skill.json: the file is missing"},
        {"Database/lang/game_text_ja", "{", "assets/lang/game_text_ja.json: "},
        {"Database/eventScripts/17", {}, "assets/scripts/17.txt: the file is missing"},
        {"Help/help02_en", {}, "assets/help/help02_en.txt: the file is missing"},
        {"Sounds/SE/jingle_failed", {}, "assets/sounds/SE/jingle_failed.ogg: the file is missing"},
        {"Sounds/BGM/boss01_bgm", "noise", "assets/sounds/BGM/boss01_bgm.ogg: it is not Ogg"},
        {"GameSettings", "<GameSettings shade='1'/>", "assets/settings/GameSettings.xml:1: "},
        {"Scenes/A", "<Object>\n<Nope/></Object>", "assets/scenes/A.xml:2: there is no component"},
        {"Layouts/A", "<Object>\n\n<Image sprite='ui/nope'/></Object>", "assets/layouts/A.xml:3: "},
        {"Layouts/B", "<Object><Label/>\n<LocalizedText key='nope'/></Object>", "assets/layouts/B.xml:2: LocalizedText.key"},
        {"Layouts/C", "<Object use='Layouts/Nope'/>", "assets/layouts/C.xml:1: "},
        {"Layouts/D", "<Object>\n<Object layer='Nope'/></Object>", "assets/layouts/D.xml:2: "},
        {"Prefabs/A", "<Object><Animator clips='nope'/></Object>", "assets/templates/Prefabs/A.xml:1: "},
        {"Materials/A", "<Material shader='Nope'/>", "assets/materials/A.xml: there is no shader"},
        {"Clips/a", "<clips>\n<clip name='Idle'/></clips>", "assets/clips/a.xml:2: "},
        {"Clips/b", "<clips><clip name='Idle' length='1'><event time='0' call='PlaySound' value='36'/></clip></clips>",
         "assets/clips/b.xml: Idle: there is no sound 36"},
        // clang-format on
    };
    // All seeds are laid before the single run, so a file that cannot be read must not keep the
    // others from being checked.
    for (const auto& seed : cases) Resources::Overlay(seed.resource, seed.content);
    const auto faults = CheckContent();
    // One fault for each seed and no more: a broken or missing file must not lead to complaints
    // about everything that refers to it.
    EXPECT_EQ(faults.size(), std::size(cases)) << testing::PrintToString(faults);
    for (const auto& seed : cases) EXPECT_THAT(faults, Contains(StartsWith(seed.fault)));
}

TEST_F(CheckTest, TheLayerListMustNameWhatTheCodeAndTheContentUse) {
    // DragBlock is left out of the names. It is asked for from two sides, and each must be
    // reported where it can be mended: the need of the code at the list, that of a template at the
    // template.
    Resources::Overlay("LayerSettings",
                       "<LayerSettings names='Default Puzzle HitBody HitAttack UI Ground Debris Water'/>");
    const auto faults = CheckContent();
    EXPECT_THAT(faults, Contains("assets/settings/LayerSettings.xml: there is no layer \"DragBlock\""));
    // Only the beginning and the wording are compared here, since a line number stands between
    // them.
    EXPECT_THAT(faults, Contains(AllOf(StartsWith("assets/templates/Stage/Cameras.xml:"),
                                       HasSubstr("there is no layer \"DragBlock\""))));
}

}  // namespace
}  // namespace loam
