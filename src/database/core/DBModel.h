// The database: every master and player table, the loading of the masters and the save slot. A save replaces the slot
// atomically, and a load takes all of it or nothing. A slot that this run has not loaded is never overwritten: it is
// renamed aside first.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "database/master/MasterTables.h"
#include "database/player/PlayerTables.h"
#include "framework/core/Singleton.h"
#include "framework/util/FileUtil.h"

namespace loam {

class DBModel : public SingletonBase<DBModel>, public MasterTables, public PlayerTables {
public:
    static constexpr int DefaultSaveSlotNo = 0;
    static constexpr float IntervalTrySave = 15;
    static constexpr std::string_view SaveFileFormat = "slot_{0:000}.sav";
    // Far more than the game ever writes, which is some tens of kilobytes: a longer slot is damaged and is not read.
    static constexpr std::uintmax_t MaxSaveBytes = 16 << 20;

    DBModel();
    ~DBModel() override;

    // `dataPath` is the folder of the save file and ends in "/".
    DBModel& Initialize(std::string dataPath, std::string cryptKey);
    bool IsInitialized() const { return !m_DataPath.empty() && !m_CryptKey.empty(); }

    // Loads a few tables in each frame. It does nothing, and does not call back, before Initialize or once the masters
    // are loaded. A missing table stays empty. One that does not decode aborts the application with a message and
    // throws ContentError, which also ends a routine that awaits this one.
    Routine WaitForMasterLoading(std::function<void(bool)> onComplete = {});
    // The same within one call.
    void LoadMasters();
    bool IsLoadMasters() const { return m_IsLoadMasters; }

    // None of these throws. Nothing is saved once the application is aborting.
    bool Save();
    // Without `forceLoad`, data that is loaded already is not read again.
    bool Load(bool forceLoad = false);
    bool SaveSlot(int slotNo, const std::string& dataPath, std::string_view encryptKey);
    // Also removes what writes to the slot left behind when they were cut short.
    bool LoadSlot(int slotNo, const std::string& dataPath, std::string_view decryptKey);
    // Saves at most once in IntervalTrySave seconds.
    bool TrySave();
    // Whether the player tables were loaded from a slot or saved to one.
    bool IsLoadData() const { return m_IsLoadData; }
    // Why the last save failed; None once one has succeeded.
    FileUtil::WriteFailure LastSaveFailure() const { return m_LastSaveFailure; }

    // Hears the slot's number after every successful write.
    Event<int> onSaveSlot;

private:
    std::string m_DataPath, m_CryptKey;
    bool m_IsLoadMasters = false;
    bool m_IsLoadData = false;
    double m_LastSaveTime = 0;
    FileUtil::WriteFailure m_LastSaveFailure = FileUtil::WriteFailure::None;
    // The files that this run has loaded or written, and so may replace.
    std::set<std::string> m_OwnSlots;
};

}  // namespace loam
