// The board's life and its cascade.
#include "battle/puzzle/PuzzleField.h"

#include <array>
#include <map>

#include "framework/core/AppAudio.h"
#include "framework/core/CameraManager.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(PuzzleField);

namespace {
constexpr int WarmUpDraws = 10;
// How far past the warm-up a board may look for an opening that stands a guard.
constexpr int OpeningSearchDraws = 1000;
// With two, a player who never touched the board won the whole second area.
constexpr int OpeningGuards = 1;
constexpr Vec2i Right{1, 0}, Up{0, 1};

BlockType DrawBlockType(XORandom& random) {
    return static_cast<BlockType>(random.Range(static_cast<int>(BlockType::First), static_cast<int>(BlockType::Count)));
}

// The guards that the first fill of an empty board from this generator stands at once: the middles of its lines of
// three equal weapons. The fill deals round after round of one block a row (DealBlocks), seven a row with the spawn
// slot's, and each row's first block slides to the far column.
int CountOpeningGuards(XORandom random) {
    std::array<std::array<BlockType, PuzzleField::MaxCols>, PuzzleField::MaxRows> deck{};
    for (int round = 0; round <= PuzzleField::MaxCols; ++round)
        for (int y = 0; y < PuzzleField::MaxRows; ++y)
            if (const BlockType type = DrawBlockType(random); round < PuzzleField::MaxCols)
                deck[y][PuzzleField::MaxCols - 1 - round] = type;
    const auto isTriple = [&](Vec2i cell, Vec2i axis) {
        const Vec2i first = cell - axis, last = cell + axis;
        if (!PuzzleField::IsInsideDeck(first) || !PuzzleField::IsInsideDeck(last)) return false;
        const BlockType type = deck[cell.y][cell.x];
        return IsUnitBlockType(type) && deck[first.y][first.x] == type && deck[last.y][last.x] == type;
    };
    int guards = 0;
    for (int y = 0; y < PuzzleField::MaxRows; ++y)
        for (int x = 0; x < PuzzleField::MaxCols; ++x)
            if (isTriple({x, y}, Right) || isTriple({x, y}, Up)) ++guards;
    return guards;
}
}  // namespace

void PuzzleField::Started() {
    m_BlockPool = GenericPool<PuzzleBlock>::CreatePool(GetObject(), *m_BlockTemplate, PoolBlocks, [&](auto& block) {
        block.GetObject().SetLocalScale(m_BlockTemplate->GetObject().LocalScale());
        block.OnPoolInit(m_OriginLeftBottom, m_BlockGaps);
    });
    const bool isTutorialDeal = !TutorialManagerExtension::IsDone(TutorialStep::Play_Victory);
    if (isTutorialDeal) m_Random.Srand(TutorialSeed);
    for (int i = 0; i < WarmUpDraws; ++i) {
        m_Random.NextInt();
        XORandom::RandRange(0, 1);
    }
    // A battle opens with a guard on the field, also for a player who takes a while over the board: the board's own
    // draws go on until the fill to come merges into one. The lessons' board keeps its deal.
    for (int i = 0; !isTutorialDeal && i < OpeningSearchDraws && CountOpeningGuards(m_Random) < OpeningGuards; ++i)
        m_Random.NextInt();
    PlaceCursor();
}

void PuzzleField::StartGame(Action onBlockLayouted) {
    m_PuzzleCamera = CameraManager::Instance().PuzzleCamera();
    m_IsInitialzed = true;
    MatchBlocks(std::move(onBlockLayouted));
}

void PuzzleField::RefreshGame() {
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
        std::vector<PuzzleBlock*> ranked = DeckBlocks();
        std::erase_if(ranked, [](const PuzzleBlock* block) { return !block->IsUnitType() || block->Rank() <= 0; });
        XORShuffle(ranked, m_Random);
        for (int i = 0; i < count && !ranked.empty(); ++i) PickXORandom(ranked, m_Random)->RankUp();
    });
}

Vec3 PuzzleField::GetBlockPosition(int row, int col) const {
    const PuzzleBlock* block = BlockAt({col, MaxRows - 1 - row});
    return block ? block->GetObject().Position() : Vec3(0);
}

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
    do {
        while (!m_MoveList.empty()) co_await NextFrame();
    } while (ShiftBlocks() || ResolveMatches() || RunWaitingChange());
    m_IsBusy = false;
    MarkBlockGroups();
    if (onRest) onRest();
}

void PuzzleField::WhenAtRest(Action change) {
    m_WaitingChanges.push_back(std::move(change));
    // A held block starts the cascade when it is put down.
    if (m_IsInitialzed && !m_IsBusy && !m_SelectedBlock) MatchBlocks();
}

bool PuzzleField::RunWaitingChange() {
    if (m_WaitingChanges.empty()) return false;
    const Action change = std::move(m_WaitingChanges.front());
    m_WaitingChanges.pop_front();
    change();
    return true;
}

void PuzzleField::Matches::AddEffect(PuzzleBlock* block) {
    if (std::ranges::find(effects, block) == effects.end()) effects.push_back(block);
}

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
            if (std::ssize(m_Dealt[y]) >= holes + (m_SpawnDeck[y] ? 0 : 1)) continue;
            m_Dealt[y].push_back(DrawBlockType(m_Random));
            isLacking = true;
        }
    }
}

void PuzzleField::SpawnBlocks() {
    for (int y = 0; y < MaxRows; ++y) {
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
    const Vec2i next = block.GridPos() + Right;
    return IsInsideDeck(next) && !BlockAt(next);
}

void PuzzleField::MoveBlock(PuzzleBlock& block) {
    const Vec2i from = block.GridPos();
    (IsInsideDeck(from) ? Cell(from) : m_SpawnDeck[from.y]) = nullptr;
    Cell(from + Right) = &block;

    const bool isFirstStep = m_MoveList.insert(&block).second;
    block.PlayMove(Right, isFirstStep ? Ease::InQuart : Ease::Linear,
                   isFirstStep ? PuzzleBlock::TimeDropStart : PuzzleBlock::TimeDropContinue,
                   Bind(*this, [this, &block] {
                       SpawnBlocks();
                       if (CanMoveOn(block))
                           MoveBlock(block);
                       else
                           m_MoveList.erase(&block);
                   }));
}

}  // namespace loam
