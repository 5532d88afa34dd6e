// What a checkpoint of a recorded play compares.
#include <fmt/core.h>

#include "Replay.h"
#include "battle/chara/CharaCore.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"

namespace loam::playtest {
namespace {

// FNV-1a, which depends on nothing but the bytes.
std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast keeps bytes from 0x80 up the same whether char is signed or not. The product wraps
    // at 64 bits, as the hash intends.
    for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
    return hash;
}

std::string BoardText(const PuzzleField& board) {
    std::string text;
    for (int y = PuzzleField::MaxRows - 1; y >= 0; --y) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            const PuzzleBlock* block = board.BlockAt({x, y});
            text += block ? fmt::format("{}.{} ", static_cast<int>(block->Type()), block->Rank()) : "- ";
        }
        text += y > 0 ? "/ " : "";
    }
    return text;
}

}  // namespace

Snapshot Snapshot::Take() {
    const GameMaster* master = GameMaster::Current();
    if (!master) return {};
    Snapshot snapshot;
    if (const PuzzleField* board = master->GetPuzzleField()) snapshot.board = BoardText(*board);
    for (const CharaCore* fighter : master->BulletRoot().GetAllInChildren<CharaCore>())
        snapshot.lives += fmt::format("{}:{} ", static_cast<int>(fighter->belong()), fighter->CurrentLife());
    // Never empty during a battle, even with nothing earned: "gold 0 exp 0" still gets a hash.
    snapshot.drops = fmt::format("gold {} exp {}", master->DropGold(), master->EarnExp());
    for (const RewardInfo& reward : master->DropRewards())
        snapshot.drops += fmt::format(" {},{},{},{},{},{}", reward.item_id, reward.item_count, reward.character_id,
                                      reward.rarity, reward.gold, reward.gem);
    return snapshot;
}

// Gives board, lives and drops in that order. An empty part becomes "-" because Parse splits the
// line at blanks and would miss a word that is not there.
std::vector<std::string> Snapshot::Hashes() const {
    std::vector<std::string> hashes;
    for (const std::string* part : {&board, &lives, &drops})
        hashes.push_back(part->empty() ? "-" : fmt::format("{:016x}", HashOf(*part)));
    return hashes;
}

}  // namespace loam::playtest
