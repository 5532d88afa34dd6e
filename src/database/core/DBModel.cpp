/*
 * Loads the master tables and keeps the player tables in encrypted save slots. Masters load either
 * over several frames or in one call, and a damaged one stops the application. Saving and loading
 * share m_OwnSlots, the paths this run may overwrite: a successful load or save adds the path, and
 * a failed load removes it. SaveSlot moves a file at any other path aside before it writes.
 * Initialize must come first, since the calls that use the stored path and key do nothing without
 * them.
 */
#include "database/core/DBModel.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/time/Time.h"
#include "framework/core/AppText.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/FileUtil.h"
#include "framework/util/FormatText.h"

namespace loam {
namespace {

// Stops the game with a message in the player's language, or with the technical one where that text is missing too.
void AbortStartup(std::string_view file, const std::string& reason) {
    const std::string text = AppText::GetStr("msg_startup_failed");
    Application::Current().Abort(text.empty() ? reason : FormatText(text, file));
}

void ImportMaster(DBMasterTable& table, std::string_view key) try {
    table.DecryptImport(key);
} catch (const std::runtime_error& error) {
    const std::string message = fmt::format("The master table {} is damaged: {}", table.TableFileName(), error.what());
    AbortStartup(table.TableFileName(), message);
    // Abort alone does not leave the loading code. The throw does, before m_IsLoadMasters is set,
    // so the masters never count as loaded after a damaged table.
    throw ContentError(message);
}

std::string SlotPath(const std::string& dataPath, int slotNo) {
    return dataPath + FormatText(DBModel::SaveFileFormat, slotNo);
}

// Moves the file, if there is one, to the first free name "<path>.aside-<n>". When it cannot, the application aborts
// with a message that says what the player can do about it, and this gives the reason.
FileUtil::WriteFailure SetAside(const std::string& path) try {
    if (!FileUtil::IsExistFile(path)) return FileUtil::WriteFailure::None;
    // The search for a free name matters because rename may replace an existing file. With
    // ".aside-1" taken, the file becomes ".aside-2".
    int copy = 1;
    const auto aside = [&] { return fmt::format("{}.aside-{}", path, copy); };
    while (FileUtil::IsExistFile(aside())) ++copy;
    std::filesystem::rename(path, aside());
    return FileUtil::WriteFailure::None;
} catch (const std::filesystem::filesystem_error& error) {
    const FileUtil::WriteFailure failure = FileUtil::KindOfFailure(error);
    const std::string text =
        AppText::GetStr(failure == FileUtil::WriteFailure::DiskFull      ? "msg_save_stuck_full"
                        : failure == FileUtil::WriteFailure::NotWritable ? "msg_save_stuck_read_only"
                                                                         : "msg_save_stuck_other");
    Application::Current().Abort(
        text.empty() ? fmt::format("The save can be neither loaded nor moved aside: {}", error.code().message())
                     : text);
    return failure;
}

}  // namespace

DBModel::DBModel() = default;
DBModel::~DBModel() = default;

DBModel& DBModel::Initialize(std::string dataPath, std::string cryptKey) {
    m_DataPath = std::move(dataPath);
    m_CryptKey = std::move(cryptKey);
    return *this;
}

Routine DBModel::WaitForMasterLoading(std::function<void(bool)> onComplete) {
    if (m_IsLoadMasters || !IsInitialized()) co_return;
    // A copy, because the routine is suspended between steps and a call to Initialize meanwhile
    // would change m_CryptKey.
    const std::string key = m_CryptKey;
    const auto steps = LoadSteps();
    for (const auto& step : steps) {
        for (DBMasterTable* table : step) ImportMaster(*table, key);
        // Gives the frame back after each step, the last one included, so onComplete runs a frame
        // after the last import.
        co_await NextFrame();
    }
    m_IsLoadMasters = true;
    if (onComplete) onComplete(true);
}

void DBModel::LoadMasters() {
    if (m_IsLoadMasters || !IsInitialized()) return;
    for (DBMasterTable* table : AllMasters()) ImportMaster(*table, m_CryptKey);
    m_IsLoadMasters = true;
}

bool DBModel::Save() {
    return IsInitialized() && SaveSlot(DefaultSaveSlotNo, m_DataPath, m_CryptKey);
}

bool DBModel::Load(bool forceLoad) {
    if (!IsInitialized()) return false;
    return (m_IsLoadData && !forceLoad) || LoadSlot(DefaultSaveSlotNo, m_DataPath, m_CryptKey);
}

bool DBModel::SaveSlot(int slotNo, const std::string& dataPath, std::string_view encryptKey) {
    // Set first, so that the early return below also reports a failure and not the result of an
    // earlier save.
    m_LastSaveFailure = FileUtil::WriteFailure::Other;
    if (Application::Current().abortMessage) return false;
    const std::string path = SlotPath(dataPath, slotNo);
    try {
        // The content is sealed before the old file is touched, so a failure to encode leaves the
        // slot where it is.
        const std::string content = CryptData::Seal(encryptKey, ExportTables());
        if (!m_OwnSlots.contains(path)) {
            // SetAside gives None when there is no file, so a first save into an empty slot goes
            // straight on to the write.
            m_LastSaveFailure = SetAside(path);
            if (m_LastSaveFailure != FileUtil::WriteFailure::None) return false;
        }
        FileUtil::Write(path, content);
    } catch (const std::runtime_error& error) {
        m_LastSaveFailure = FileUtil::KindOfFailure(error);
        return false;
    }
    m_LastSaveFailure = FileUtil::WriteFailure::None;
    m_OwnSlots.insert(path);
    // The tables in memory now match the slot, so a later Load without forceLoad gives true
    // without reading it again.
    m_IsLoadData = true;
    onSaveSlot(slotNo);
    return true;
}

bool DBModel::LoadSlot(int slotNo, const std::string& dataPath, std::string_view decryptKey) {
    const std::string path = SlotPath(dataPath, slotNo);
    // Only the copy of the game that holds the data folder loads, so these are no other writer's.
    FileUtil::RemoveLeftovers(path);
    try {
        LoadTables(CryptData::Open(decryptKey, FileUtil::ReadText(path, MaxSaveBytes)), this);
        m_OwnSlots.insert(path);
        m_IsLoadData = true;
    } catch (const std::runtime_error&) {
        // The unreadable file loses its place among the own slots, so the next save moves it aside
        // instead of replacing it.
        m_OwnSlots.erase(path);
        m_IsLoadData = false;
    }
    return m_IsLoadData;
}

bool DBModel::TrySave() {
    if (Time::Real() - m_LastSaveTime < IntervalTrySave) return false;
    // Set before the result is known, so a failed save also waits out the interval. A direct call
    // to Save does not restart it.
    m_LastSaveTime = Time::Real();
    return Save();
}

}  // namespace loam
