// The board's life and its cascade.
#include "battle/puzzle/PuzzleField.h"

#include <map>

#include "framework/core/AppAudio.h"
#include "framework/core/CameraManager.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(PuzzleField);

namespace {
constexpr int WarmUpDraws = 10;
constexpr Vec2i Right{1, 0}, Up{0, 1};
}  // namespace

void PuzzleField::Started() {
    m_BlockPool = GenericPool<PuzzleBlock>::CreatePool(GetObject(), *m_BlockTemplate, PoolBlocks, [&](auto& block) {
        // Before OnPoolInit, which stores this scale for each later Spawn.
        block.GetObject().SetLocalScale(m_BlockTemplate->GetObject().LocalScale());
        block.OnPoolInit(m_OriginLeftBottom, m_BlockGaps);
    });
    // Seeded before the draws below, so that they and the deals after them follow one fixed
    // sequence until that tutorial step is done.
    if (!TutorialManagerExtension::IsDone(TutorialStep::Play_Victory)) m_Random.Srand(TutorialSeed);
    for (int i = 0; i < WarmUpDraws; ++i) {
        m_Random.NextInt();
        XORandom::RandRange(0, 1);
    }
    PlaceCursor();
}

void PuzzleField::StartGame(Action onBlockLayouted) {
    m_PuzzleCamera = CameraManager::Instance().PuzzleCamera();
    // Changes asked for before this have only been queued; the cascade started here runs them once
    // the first blocks have settled.
    m_IsInitialzed = true;
    MatchBlocks(std::move(onBlockLayouted));
}

void PuzzleField::RefreshGame() {
    // Emptying the board is enough: the cascade goes round again after a change and fills the
    // rows. Types already drawn in m_Dealt are kept and come first.
    WhenAtRest([this] {
        for (PuzzleBlock* block : DeckBlocks()) block->Leave();
        for (PuzzleBlock* block : m_SpawnDeck) block->Leave();
        m_BlockDeck = {};
        m_SpawnDeck = {};
    });
}

void PuzzleField::RankupWeaponBlocks(BlockType blockType) {
    if (!IsUnitBlockType(blockType)) return;
    WhenAtRest([this, blockType] {
        for (PuzzleBlock* block : DeckBlocks())
            if (block->Type() == blockType && block->Rank() <= 0) block->RankUp();
    });
}

void PuzzleField::RandomUnitRankUp(int count) {
    WhenAtRest([this, count] {
        // Gathered when the change runs rather than when it is asked for, since merges in between
        // may remove blocks or raise their ranks.
        std::vector<PuzzleBlock*> ranked = DeckBlocks();
        std::erase_if(ranked, [](const PuzzleBlock* block) { return !block->IsUnitType() || block->Rank() <= 0; });
        XORShuffle(ranked, m_Random);
        for (int i = 0; i < count && !ranked.empty(); ++i) PickXORandom(ranked, m_Random)->RankUp();
    });
}

Vec3 PuzzleField::GetBlockPosition(int row, int col) const {
    // Rows are counted from the top here and from the bottom in cells, so row 0 is y = MaxRows -
    // 1. An empty cell gives the zero vector.
    const PuzzleBlock* block = BlockAt({col, MaxRows - 1 - row});
    return block ? block->GetObject().Position() : Vec3(0);
}

// A list of its own, so callers may empty cells while they walk it. Blocks waiting in m_SpawnDeck
// are not in it.
std::vector<PuzzleBlock*> PuzzleField::DeckBlocks() const {
    std::vector<PuzzleBlock*> blocks;
    for (const auto& row : m_BlockDeck)
        for (PuzzleBlock* block : row)
            if (block) blocks.push_back(block);
    return blocks;
}

void PuzzleField::MatchBlocks(Action onRest) {
    StartRoutine(Cascade(std::move(onRest)));
}

Routine PuzzleField::Cascade(Action onRest) {
    m_IsBusy = true;
    // The order of the three tests matters: matches are looked for only when no block can slide,
    // and a waiting change runs only when there is no match either. Whichever of them did
    // something sends the loop back to wait for the moves it began.
    do {
        while (!m_MoveList.empty()) co_await NextFrame();
    } while (ShiftBlocks() || ResolveMatches() || RunWaitingChange());
    // Cleared before onRest, so that a change asked for in that callback can start a cascade of
    // its own.
    m_IsBusy = false;
    MarkBlockGroups();
    if (onRest) onRest();
}

void PuzzleField::WhenAtRest(Action change) {
    m_WaitingChanges.push_back(std::move(change));
    // A held block starts the cascade when it is put down.
    if (m_IsInitialzed && !m_IsBusy && !m_SelectedBlock) MatchBlocks();
}

// Runs one change at a time, so that the slides and matches it causes settle before the next. It
// is taken off the queue before it is called, since it may queue another.
bool PuzzleField::RunWaitingChange() {
    if (m_WaitingChanges.empty()) return false;
    const Action change = std::move(m_WaitingChanges.front());
    m_WaitingChanges.pop_front();
    change();
    return true;
}

void PuzzleField::Matches::AddEffect(PuzzleBlock* block) {
    // A block may lie in a row and a column of three, or in two overlapping threes, and must still
    // take effect only once.
    if (std::ranges::find(effects, block) == effects.end()) effects.push_back(block);
}

// Tests each block as the middle of three, across and upward. Four alike at x = 1 to 4 give two
// matches, with the middles 2 and 3.
PuzzleField::Matches PuzzleField::FindMatches() const {
    Matches matches;
    for (PuzzleBlock* target : DeckBlocks()) {
        for (const Vec2i& axis : {Right, Up}) {
            PuzzleBlock* block1 = BlockAt(target->GridPos() - axis);
            PuzzleBlock* block2 = BlockAt(target->GridPos() + axis);
            if (!target->IsSame(block1) || !target->IsSame(block2)) continue;
            if (target->IsMatchEffect()) {
                for (PuzzleBlock* block : {block1, block2, target}) matches.AddEffect(block);
            } else {
                matches.merges.push_back({block1, block2, target});
            }
        }
    }
    return matches;
}

bool PuzzleField::ResolveMatches() {
    // All matches are found before any is carried out, since a rank raised early would make a
    // block differ from neighbours it still has to match.
    Matches matches = FindMatches();
    for (const auto& [block1, block2, target] : matches.merges) {
        for (PuzzleBlock* outer : {block1, block2})
            if (std::ranges::count(matches.merges, outer, &MergeInfo::target) == 0) MergeBlock(*outer, *target);
        if (target->RankUp())
            matches.AddEffect(target);
        else
            AppRes::Play(AppRes::Sound::ShotMagicIce);
        onMergeBlock(*target);
        onEarnSkillPoint(target->GetObject().Position(), SkillPointByMerge);
    }
    for (PuzzleBlock* block : matches.effects) EffectBlock(*block);
    return !matches.merges.empty() || !matches.effects.empty();
}

void PuzzleField::MergeBlock(PuzzleBlock& block, const PuzzleBlock& target) {
    Cell(block.GridPos()) = nullptr;
    block.MergeTo(target, Bind(*this, [this, &block] { m_MoveList.erase(&block); }));
    // Only now, since a corner's second merge has just finished its first.
    m_MoveList.insert(&block);
}

void PuzzleField::EffectBlock(PuzzleBlock& block) {
    // Before Effect, which calls back at once for a block without a unit. Inserted afterwards, the
    // block would stay in the list and the cascade would wait for ever.
    m_MoveList.insert(&block);
    onEffectBlock(block);
    onEarnSkillPoint(block.GetObject().Position(), SkillPointByBreak);
    block.Effect(Bind(*this, [this, &block] {
        m_MoveList.erase(&block);
        Cell(block.GridPos()) = nullptr;
        block.Leave();
    }));
}

void PuzzleField::MarkBlockGroups() {
    const std::vector<PuzzleBlock*> blocks = DeckBlocks();
    std::map<std::pair<BlockType, int>, int> groupSizes;
    for (const PuzzleBlock* block : blocks) ++groupSizes[{block->Type(), block->Rank()}];
    // More than two of a type and rank anywhere on the board make a group, whether or not they
    // touch: three are marked, two are not.
    for (PuzzleBlock* block : blocks) block->SetExistGroup(groupSizes[{block->Type(), block->Rank()}] > 2);
}

bool PuzzleField::ShiftBlocks() {
    DealBlocks();
    for (int y = 0; y < MaxRows; ++y)
        for (int x = MaxCols - 1; x >= 0; --x)
            if (PuzzleBlock* block = BlockAt({x, y}); block && CanMoveOn(*block)) MoveBlock(*block);
    SpawnBlocks();
    return !m_MoveList.empty();
}

// Draws all that the rows lack before anything moves, one round of the rows after another. Drawing as each block is
// needed would follow the order in which the slides happen to end.
void PuzzleField::DealBlocks() {
    for (bool isLacking = true; isLacking;) {
        isLacking = false;
        for (int y = 0; y < MaxRows; ++y) {
            const auto holes = std::ranges::count(m_BlockDeck[y], nullptr, &Handle<PuzzleBlock>::Get);
            // A row needs a type for each hole and one more if nobody waits at its entrance: two
            // holes call for three types, or for two when a block already waits.
            if (std::ssize(m_Dealt[y]) >= holes + (m_SpawnDeck[y] ? 0 : 1)) continue;
            const int type = m_Random.Range(static_cast<int>(BlockType::First), static_cast<int>(BlockType::Count));
            m_Dealt[y].push_back(static_cast<BlockType>(type));
            isLacking = true;
        }
    }
}

void PuzzleField::SpawnBlocks() {
    for (int y = 0; y < MaxRows; ++y) {
        // When the pool has no free block, the drawn type stays at the front of the row's queue
        // for a later call.
        if (PuzzleBlock* block = m_SpawnDeck[y] ? nullptr : GetNewBlock()) {
            block->SetBlockType(m_Dealt[y].front(), 0);
            m_Dealt[y].pop_front();
            block->Spawn(GetObject(), {-1, y});
            m_SpawnDeck[y] = block;
        }
        if (m_SpawnDeck[y] && CanMoveOn(*m_SpawnDeck[y])) MoveBlock(*m_SpawnDeck[y]);
    }
}

PuzzleBlock* PuzzleField::GetNewBlock() {
    return m_BlockPool.GetFree([](const PuzzleBlock& block) { return !block.GetObject().IsActive(); });
}

bool PuzzleField::CanMoveOn(const PuzzleBlock& block) const {
    // A waiting block stands at column -1, so the same test lets it enter at column 0.
    const Vec2i next = block.GridPos() + Right;
    return IsInsideDeck(next) && !BlockAt(next);
}

void PuzzleField::MoveBlock(PuzzleBlock& block) {
    const Vec2i from = block.GridPos();
    (IsInsideDeck(from) ? Cell(from) : m_SpawnDeck[from.y]) = nullptr;
    // The cell is taken at once, before the picture arrives, so that no other block is sent there.
    Cell(from + Right) = &block;

    // The insertion fails for a block already under way, which tells a first step, slow and
    // gathering speed, from the short even ones that follow.
    const bool isFirstStep = m_MoveList.insert(&block).second;
    block.PlayMove(Right, isFirstStep ? Ease::InQuart : Ease::Linear,
                   isFirstStep ? PuzzleBlock::TimeDropStart : PuzzleBlock::TimeDropContinue,
                   Bind(*this, [this, &block] {
                       // The block's last step may have emptied the entrance, so it is filled
                       // again before the slide goes on. The block stays in m_MoveList between
                       // steps, which keeps the cascade waiting until it stops.
                       SpawnBlocks();
                       if (CanMoveOn(block))
                           MoveBlock(block);
                       else
                           m_MoveList.erase(&block);
                   }));
}

}  // namespace loam
