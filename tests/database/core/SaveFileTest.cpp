/*
 * Saves, damages and reloads the player's file on a real disk. A save is a JSON object of tables,
 * each Base64 text, sealed into an encrypted envelope. Loading checks the whole content before it
 * changes any table in memory. A file that fails is moved to a numbered copy by the next save, and
 * if it cannot be moved, nothing is saved. Writing goes through a temporary file beside the slot,
 * so a kill or a full disk leaves a complete save. Most tests fill the tables first, then save or
 * plant a file, and load.
 */
#include <csignal>
#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "database/core/DBModel.h"
#include "framework/core/AppText.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/FileUtil.h"
#include "framework/util/XORandom.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using CryptUtil::ToBase64;

// 32 characters, the key length that AES-256 needs.
const std::string Key = "abcdefghijklmnopqrstuvwxyz012345";

std::string Table(std::string_view name, std::string_view rows) {
    // The leading comma lets tables be joined after an earlier member, so a table cannot come
    // first in the object.
    return fmt::format(R"(,"{}":"{}")", name, ToBase64(rows));
}

// The tables of a hero, a guard and a party, which every player has as well as a user.
const std::string HeroTable = Table("t_hero", R"([{"hero_id":1001}])"),
                  GuardTable = Table("t_character", R"([{"character_uid":1}])"),
                  PartyTable = Table("t_party", R"([{"party_no":1,"no":1,"character_uid":1}])");

// The text inside a save of one user, with `members` added to `tables`.
std::string Storage(const std::string& members, int version = 539230761,
                    const std::string& tables = HeroTable + GuardTable + PartyTable) {
    // The user's hero 1001 and party 1 are rows of the default tables. A load checks these links,
    // so a case that swaps a table must keep them or mean to break them. Doubled braces are single
    // ones in the output.
    return fmt::format(R"({{"version":{},"t_user":"{}"{}{}}})", version,
                       ToBase64(R"([{"user_id":1,"hero_id":1001,"party_no":1,"gold":5}])"), tables, members);
}

class SaveFileTest : public EngineTest {
protected:
    SaveFileTest() { Reopen(); }

    static DBModel& DB() { return DBModel::Instance(); }
    void Reopen() {
        // Replaces the model and its rows but leaves the folder's files, so a test can load what
        // it saved before.
        Restart();
        DB().Initialize(m_Folder, Key);
    }

    // Gives every table a row in which no two members are alike.
    static void Fill() {
        DBModel& db = DB();
        // The gold does not fit in 32 bits, so a narrowing on the way to the file or back would
        // show.
        db.dbTUserCache.Upsert({1, "k", "t", "l", "n", 2, 3, 4, 5, 6000000000, 7, 8, 9, 10});
        db.dbTHeroCache.Upsert({2, 1, 3});
        // The last two values are the items that the guard wears. Items 6 and 7 are added below,
        // as a load refuses a guard whose equipment is not owned.
        db.dbTCharacterCache.Upsert({db.dbTCharacterCache.NextKey(), 2, 3, 4, 5, 6, 7});
        // Uses up a key without a row, so the saved counter is 2 while the highest uid is 1, and
        // the counter cannot be taken from the rows.
        db.dbTCharacterCache.NextKey();
        db.dbTCharacterStockCache.Upsert({1, 2, 3});
        db.dbTPartyCache.Upsert({1, 2, 3});
        db.dbTTalentCache.Upsert({1, 2, 3, 4});
        db.dbTTalentBuffCache.Upsert({1, 2, 3, 4, 5, 6, 7, 8, 9});
        db.dbTItemCache.Upsert({1, 2, 3, 4});
        // The guard's equipment.
        db.dbTItemCache.Upsert({6, 7, 8, 9});
        db.dbTItemCache.Upsert({7, 8, 9, 10});
        // The last stage number, 1, has to name a stage in the list that follows. The four empty
        // braces are the buffs and debuffs.
        db.dbTAreaCache.Upsert({2, 3, 4, 5, 1, {{1, 2, 3, 0.1f, 5, 6, 7}}, {{1, 2}}, {}, {}, {}, {}, 6});
        db.dbTQuestCache.Upsert({1, 2, 3, 4});
        db.dbTLoginBonusCache.Upsert({1, 2, 3, 4});
        db.dbTRewardTimeCache.Upsert({1, 2, 3, 4});
        db.dbTAdTimeCache.Upsert({1, 2});
    }

    std::string DecryptWithOpenssl(const CryptData& envelope) const {
        FileUtil::Write(m_Folder + "in", *envelope.encrypt);
        // Decrypts with the openssl command instead of the game's own code, so an error made alike
        // in sealing and opening cannot hide. The key and IV are passed as two hex digits a byte,
        // and -a -A reads Base64 on one line.
        const std::string command =
            fmt::format("openssl enc -d -aes-256-cbc -a -A -K {:02x} -iv {:02x} -in '{}in' -out '{}out'",
                        fmt::join(Key, ""), fmt::join(*envelope.iv, ""), m_Folder, m_Folder);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return FileUtil::ReadText(m_Folder + "out");
    }

    // The names of the files beside the slot that begin as its temporary files do.
    std::vector<std::string> LeftBeside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
            if (entry.path().filename().string().starts_with("slot_000.sav~"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // The folder ends in a slash because the model puts it straight before the file name. It must
    // be declared before the slot, which is built from it.
    const std::string m_Folder = m_Environment.dataFolder + "/", m_Slot = m_Folder + "slot_000.sav";
};

TEST_F(SaveFileTest, TheFileHasTheAgreedBytesAndLoadsBack) {
    // No file exists yet, which counts as a failed load.
    EXPECT_FALSE(DB().Load());
    Fill();
    ASSERT_TRUE(DB().Save());

    const std::string buff =
        R"({"per_life":0,"per_str":0,"per_vit":0,"per_int":0,"per_men":0,"per_agi":0,"per_dex":0,"per_luk":0})";
    // Spelled out in full, so a renamed, added or reordered member fails here before it can make
    // players' files unreadable. A float is written in its short form, 0.1, and a whole one as
    // 5.0.
    const std::string expected =
        R"({"version":539230761,"inc_t_character":2)" +
        Table("t_user", R"([{"user_id":1,"user_key":"k","token":"t","local_token":"l","nickname":"n","hero_id":2,)"
                        R"("character_max":3,"party_no":4,"free_gem":5,"gold":6000000000,"tutorial_step":7,)"
                        R"("start_ut":8,"login_ut":9,"check_ut":10}])") +
        Table("t_hero", R"([{"hero_id":2,"count":1,"unlock_ut":3}])") +
        Table("t_character",
              R"([{"character_uid":1,"character_id":2,"rarity":3,"lv":4,"exp":5,"equip1_id":6,"equip2_id":7}])") +
        Table("t_character_stock", R"([{"character_id":1,"rarity":2,"count":3}])") +
        Table("t_party", R"([{"party_no":1,"no":2,"character_uid":3}])") +
        Table("t_talent", R"([{"talent_id":1,"unlocked":2,"limit":3,"last_ut":4}])") +
        Table("t_talent_buff", R"([{"talent_buff_no":1,"val_life":2,"val_str":3,"val_vit":4,"val_int":5,"val_men":6,)"
                               R"("val_agi":7,"val_dex":8,"val_luk":9}])") +
        Table("t_item", R"([{"item_id":1,"count":2,"equip":3,"state":4},{"item_id":6,"count":7,"equip":8,"state":9},)"
                        R"({"item_id":7,"count":8,"equip":9,"state":10}])") +
        Table("t_area", R"([{"area_id":2,"seed":3,"state":4,"reset":5,"last_stage_no":1,"stages":[{"no":1,)"
                        R"("stage_id":2,"level":3,"x":0.1,"y":5.0,"stars":6,"last_ut":7}],)"
                        R"("links":[{"from_no":1,"to_no":2}],"hero_buff":)" +
                            buff + R"(,"hero_debuff":)" + buff + R"(,"guard_buff":)" + buff + R"(,"guard_debuff":)" +
                            buff + R"(,"last_ut":6}])") +
        Table("t_quest", R"([{"quest_id":1,"quest_ut":2,"count":3,"state":4}])") +
        Table("t_login_bonus", R"([{"login_bonus_id":1,"bonus_count":2,"last_ut":3,"total":4}])") +
        Table("t_reward_time", R"([{"reward_type":1,"sub_id":2,"last_ut":3,"daily_count":4}])") +
        Table("t_ad_time", R"([{"ad_type":1,"last_ut":2}])") + "}";
    EXPECT_EQ(DecryptWithOpenssl(JsonParser::Decode<CryptData>(FileUtil::ReadText(m_Slot))), expected);

    Reopen();
    ASSERT_TRUE(DB().Load());
    EXPECT_EQ(DB().ExportTables(), expected);
    EXPECT_TRUE(DB().Save());
    // The file was sound, so saving over it sets no copy aside.
    EXPECT_FALSE(FileUtil::IsExistFile(m_Slot + ".aside-1"));

    FileUtil::DeleteFile(m_Slot);
    // Once data is loaded a plain load succeeds without the file. Passing true forces a read,
    // which fails here and leaves the model marked as not loaded.
    EXPECT_TRUE(DB().Load());
    EXPECT_FALSE(DB().Load(true));
    EXPECT_FALSE(DB().IsLoadData());
}

TEST_F(SaveFileTest, AbsentTablesThatANewPlayerLacksAndALowCounterAreTolerated) {
    Fill();
    // The counter 3 is below the uid 57 in use, and the row has a member that the table does not
    // know.
    const std::string guards = R"(,"inc_t_character":3)" + Table("t_character", R"([{"character_uid":57,"new":1}])");
    FileUtil::Write(m_Slot, CryptData::Seal(Key, Storage(guards, 539230761, HeroTable + PartyTable)));
    ASSERT_TRUE(DB().Load());
    EXPECT_EQ(DB().dbTUserCache.GetFirst()->gold, 5);
    // Tables absent from the file keep the single row that Fill gave them.
    EXPECT_EQ(DB().dbTCharacterStockCache.RecordCount(), 1);
    EXPECT_EQ(DB().dbTQuestCache.RecordCount(), 1);
    // The counter is raised past the highest uid, 57, so that a new guard cannot take the key of
    // an old one.
    EXPECT_EQ(DB().dbTCharacterCache.NextKey(), 58);
}

TEST_F(SaveFileTest, ADamagedSaveChangesNothingAndIsKeptAside) {
    const auto with = [](const std::string& members) { return CryptData::Seal(Key, Storage(members)); };
    const auto withUser = [](std::string_view row) {
        return CryptData::Seal(Key, fmt::format(R"({{"version":539230761{}{}}})", Table("t_user", row),
                                                HeroTable + GuardTable + PartyTable));
    };
    // The counter 99 differs from the one Fill leaves, so a load that failed after taking over the
    // counter would show in the exported text.
    const std::string good = with(R"(,"inc_t_character":99)");
    auto flipped = JsonParser::Decode<CryptData>(good);
    std::string cipher = CryptUtil::FromBase64(*flipped.encrypt);
    // Byte 20 is in the second block of 16. In CBC mode one changed bit there garbles that whole
    // block when it is decrypted.
    cipher[20] ^= 4;
    flipped.encrypt = ToBase64(cipher);

    // The list runs from envelopes that do not open, through absent tables and values of the wrong
    // form, to rows that contradict each other. Several replace a default table instead of adding
    // to it, so that no table appears twice. The uid 9223372036854775807 is the greatest signed
    // 64-bit number, so no key could follow it. In the case of the item worn too often, two guards
    // wear item 101 while its row counts 1 as equipped. The contents must all differ, since the
    // copies are told apart by them below.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"plain text", "hello"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"bit flipped", JsonParser::Encode(flipped)},
        {"no IV", R"({"encrypt":"sVPlKZ1xWGeIetGd6RbvHA=="})"},
        {"other key", CryptData::Seal(std::string(32, 'x'), Storage(""))},
        {"other version", CryptData::Seal(Key, Storage("", 539230762))},
        {"no user table", CryptData::Seal(Key, R"({"version":539230761})")},
        {"no user row", CryptData::Seal(Key, R"({"version":539230761)" + Table("t_user", "[]") + "}")},
        {"no hero table", CryptData::Seal(Key, Storage("", 539230761, GuardTable + PartyTable))},
        {"no guard table", CryptData::Seal(Key, Storage("", 539230761, HeroTable + PartyTable))},
        {"no party table", CryptData::Seal(Key, Storage("", 539230761, HeroTable + GuardTable))},
        {"duplicate key", with(R"(,"inc_t_character":99)" + Table("t_ad_time", R"([{"ad_type":1},{"ad_type":1}])"))},
        {"wrong type", with(Table("t_quest", R"([{"quest_id":"1"}])"))},
        {"table is a number", with(R"(,"t_quest":1)")},
        {"table is not Base64", with(R"(,"t_quest":"[]")")},
        {"null table", with(Table("t_quest", "null"))},
        {"null row", with(Table("t_quest", "[null]"))},
        {"area without stages", with(Table("t_area", R"([{"area_id":1,"stages":null}])"))},
        {"last stage unknown", with(Table("t_area", R"([{"area_id":1,"last_stage_no":2,"stages":[{"no":1}]}])"))},
        {"gems below 0", withUser(R"([{"user_id":1,"hero_id":1001,"party_no":1,"free_gem":-2147483648}])")},
        {"gold below 0", withUser(R"([{"user_id":1,"hero_id":1001,"party_no":1,"gold":-1}])")},
        {"no such party", withUser(R"([{"user_id":1,"hero_id":1001,"party_no":5}])")},
        {"hero not owned", withUser(R"([{"user_id":1,"hero_id":1002,"party_no":1}])")},
        {"experience below 0",
         CryptData::Seal(Key,
                         Storage("", 539230761,
                                 HeroTable + PartyTable + Table("t_character", R"([{"character_uid":1,"exp":-1}])")))},
        {"stock below 0", with(Table("t_character_stock", R"([{"character_id":1101,"rarity":1,"count":-3}])"))},
        {"items below 0", with(Table("t_item", R"([{"item_id":1,"count":-1}])"))},
        {"equipped below 0", with(Table("t_item", R"([{"item_id":1,"count":1,"equip":-1}])"))},
        {"guard twice in a party",
         CryptData::Seal(Key, Storage("", 539230761,
                                      HeroTable + GuardTable +
                                          Table("t_party", R"([{"party_no":1,"no":1,"character_uid":1},)"
                                                           R"({"party_no":1,"no":4,"character_uid":1}])")))},
        {"uids run out", with(R"(,"inc_t_character":9007199254740993)")},
        {"a uid past the last",
         CryptData::Seal(Key, Storage("", 539230761,
                                      HeroTable + PartyTable +
                                          Table("t_character", R"([{"character_uid":9223372036854775807}])")))},
        {"worn item not owned",
         CryptData::Seal(
             Key, Storage("", 539230761,
                          HeroTable + PartyTable + Table("t_character", R"([{"character_uid":1,"equip1_id":101}])")))},
        {"worn more often than counted",
         CryptData::Seal(Key, Storage(Table("t_item", R"([{"item_id":101,"count":2,"equip":1}])"), 539230761,
                                      HeroTable + PartyTable +
                                          Table("t_character", R"([{"character_uid":1,"equip1_id":101},)"
                                                               R"({"character_uid":2,"equip2_id":101}])")))},
        {"nested too deep", with(R"(,"other":)" + std::string(100'000, '[') + std::string(100'000, ']'))},
    };
    for (const auto& [what, content] : cases) {
        Reopen();
        Fill();
        const std::string before = DB().ExportTables();
        FileUtil::Write(m_Slot, content);
        EXPECT_FALSE(DB().Load()) << what;
        EXPECT_EQ(DB().ExportTables(), before) << what;
        // The first save moves the damaged file aside and the second finds a sound one. The forced
        // load then proves that the slot holds a readable save again.
        EXPECT_TRUE(DB().Save() && DB().Save() && DB().Load(true)) << what;
    }
    int copy = 0;
    // Copies are numbered on from those already in the folder, so they follow the order of the
    // cases. A second copy made in any round would shift the numbers after it.
    for (const auto& [what, content] : cases)
        EXPECT_EQ(FileUtil::ReadText(fmt::format("{}.aside-{}", m_Slot, ++copy)), content) << what;
    // The envelope that several cases were derived from loads by itself, so their failures come
    // from the change made to each.
    FileUtil::Write(m_Slot, good);
    EXPECT_TRUE(DB().Load(true));
}

TEST_F(SaveFileTest, TheGameStopsWhenADamagedSaveCannotBeMovedAside) {
    // This leaves room in a file name for the temporary file's ending, but not for that of a copy kept aside.
    const std::string name(::pathconf(m_Folder.c_str(), _PC_NAME_MAX) - 19, 'x');
    FileUtil::Write(m_Folder + name + "slot_000.sav", "damaged");
    // The model joins folder and slot name as plain text, so the long name becomes the start of
    // the file's name.
    EXPECT_FALSE(DB().Initialize(m_Folder + name, Key).Load());
    Fill();
    // Saving would overwrite the one copy of the damaged file, so it is refused and the game
    // stops.
    EXPECT_FALSE(DB().Save());
    EXPECT_EQ(DB().LastSaveFailure(), FileUtil::WriteFailure::Other);
    // The player is told in words of the game, without the file's name.
    const std::string text = AppText::GetStr("msg_save_stuck_other");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Application::Current().abortMessage, text);
    EXPECT_EQ(FileUtil::ReadText(m_Folder + name + "slot_000.sav"), "damaged");
}

TEST_F(SaveFileTest, TheSlotLoadsAfterAKillAtAnyMoment) {
    Fill();
    ASSERT_TRUE(DB().Save());
    // A fixed seed repeats the same waiting times on each run.
    XORandom rand(1);
    for (int round = 0; round < 40; ++round) {
        int hasSaved[2];
        ASSERT_EQ(::pipe(hasSaved), 0);
        // The child works on its own copy of the tables, so its counts reach the parent only
        // through the file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Two tables hold the same growing number, so a mixture of two saves would show.
        for (int count = DB().dbTItemCache.Find(1)->count + 1; child == 0; ++count) {
            DB().dbTItemCache.Upsert({1, count});
            DB().dbTHeroCache.Upsert({1, count});
            // Leaves by _exit so that the child does not run the parent's test teardown and exit
            // handlers.
            if (!DB().Save() || ::write(hasSaved[1], "!", 1) != 1) ::_exit(1);
        }
        ::close(hasSaved[1]);
        char mark = 0;
        // Waits until one save is complete. The parent has closed its own writing end, so if the
        // child dies early this returns 0 instead of waiting for ever.
        EXPECT_EQ(::read(hasSaved[0], &mark, 1), 1);
        ::usleep(rand.Range(0, 5000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(hasSaved[0]);

        // The parent's memory still has the count from before the fork, which the child's first
        // save has already passed.
        const int before = DB().dbTItemCache.Find(1)->count;
        ASSERT_TRUE(DB().Load(true)) << "round " << round;
        EXPECT_GT(DB().dbTItemCache.Find(1)->count, before);
        // Different numbers would mean that the file mixes two saves.
        EXPECT_EQ(DB().dbTItemCache.Find(1)->count, DB().dbTHeroCache.Find(1)->count);
        // What the cut write left beside the slot is gone once the slot is loaded.
        EXPECT_EQ(LeftBeside(), std::vector<std::string>{}) << "round " << round;
    }
    // A leftover planted by hand, as a kill need not have fallen within a write in any of the
    // rounds.
    FileUtil::Write(m_Slot + "~Ab12yZ", "cut");
    ASSERT_TRUE(DB().Load(true));
    EXPECT_EQ(LeftBeside(), std::vector<std::string>{});
}

TEST_F(SaveFileTest, ASaveFarLongerThanAnyTheGameWritesIsDamagedAndIsNotRead) {
    Fill();
    ASSERT_TRUE(DB().Save());
    const std::string content = FileUtil::ReadText(m_Slot);
    // The size must not be below the content's length, or the unsigned subtraction would wrap
    // round.
    const auto padded = [&](std::uintmax_t size) { return content + std::string(size - content.size(), ' '); };
    // Spaces after the envelope still read, so the length alone decides.
    FileUtil::Write(m_Slot, padded(DBModel::MaxSaveBytes));
    Reopen();
    // A file of exactly the limit still loads; one byte more, below, is refused.
    EXPECT_TRUE(DB().Load());

    Reopen();
    FileUtil::Write(m_Slot, padded(DBModel::MaxSaveBytes + 1));
    EXPECT_FALSE(DB().Load());
    Fill();
    EXPECT_TRUE(DB().Save());
    // The limit is passed here because the copy is one byte longer than a save may be.
    EXPECT_EQ(FileUtil::ReadText(m_Slot + ".aside-1", DBModel::MaxSaveBytes + 1), padded(DBModel::MaxSaveBytes + 1));

    // A file of many gigabytes, which would not fit in memory, is refused as quickly and set aside whole.
    Reopen();
    constexpr std::uintmax_t Huge = std::uintmax_t{64} << 30;
    FileUtil::Write(m_Slot, "");
    // Growing an empty file leaves a hole on file systems that support it, so the 64 GiB take up
    // hardly any disk.
    std::filesystem::resize_file(m_Slot, Huge);
    EXPECT_FALSE(DB().Load());
    Fill();
    EXPECT_TRUE(DB().Save());
    // The size alone is compared, as the content could not be held in memory.
    EXPECT_EQ(std::filesystem::file_size(m_Slot + ".aside-2"), Huge);
}

TEST_F(SaveFileTest, AWriteThatRunsOutOfSpaceLeavesTheOldSave) {
    Fill();
    ASSERT_TRUE(DB().Save());
    // This row is in memory only, so it tells the old save from the new one.
    DB().dbTItemCache.Upsert({2});

    rlimit usual{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &usual), 0);
    // The limit on file size makes a write fail partway, as a full disk would. Only the soft limit
    // is lowered, since a process without privileges could not raise the hard one again.
    const rlimit tight{.rlim_cur = 500, .rlim_max = usual.rlim_max};
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // The result is checked after the limit is lifted, so that the test's own output is not cut by
    // it.
    const bool isSaved = DB().Save();
    ::setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(isSaved);
    EXPECT_EQ(DB().LastSaveFailure(), FileUtil::WriteFailure::Other);
    ASSERT_TRUE(DB().Load(true));
    // The forced load brought back the earlier save, without item 2.
    EXPECT_FALSE(DB().dbTItemCache.Find(2));
    EXPECT_TRUE(DB().Save());
    EXPECT_EQ(DB().LastSaveFailure(), FileUtil::WriteFailure::None);
}

TEST_F(SaveFileTest, TrySaveWaitsFifteenSecondsBetweenSaves) {
    Step(14, 1);
    EXPECT_FALSE(DB().TrySave());
    // The fifteenth second completes the wait.
    Step(1, 1);
    EXPECT_TRUE(DB().TrySave());
    // The save just made starts the wait anew.
    EXPECT_FALSE(DB().TrySave());
}

}  // namespace
}  // namespace loam
