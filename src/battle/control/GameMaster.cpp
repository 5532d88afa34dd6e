// The stage's flow.
#include "battle/control/GameMaster.h"

#include <stdexcept>

#include "battle/chara/EnemyAction.h"
#include "battle/chara/HeroAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/FieldSpacing.h"
#include "battle/control/SkillMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "battle/stage/StageRoots.h"
#include "battle/stage/Weather.h"
#include "battle/units/UnitGimmick.h"
#include "battle/weapons/BulletManager.h"
#include "engine/Engine.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/core/CameraManager.h"
#include "framework/util/TimeEvent.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/SkillModel.h"
#include "gamestate/models/TalentModel.h"

namespace loam {

// Carries a stage from preparation to its end and keeps the fighters spaced while it runs.
// PrepareStage must succeed first: it loads the rows, clears the stage's state and builds the
// enemy and skill masters, all while paused. StartGame then joins the board's events to this
// object, spawns the hero and starts the waves. Deaths and written-off spawns lead back here to
// test for victory, and the hero's death opens the way to a continue or a failure. The completed
// and failed flags in m_Play decide which of these steps still take effect.
LOAM_REGISTER(GameMaster);

GameMaster::GameMaster() = default;
GameMaster::~GameMaster() = default;

void GameMaster::Describe(FieldList& fields) {
    Component::Describe(fields);
    fields.Add("homeStage, puzzleField, playStage, weather", m_HomeStage, m_PuzzleField, m_PlayStage, m_Weather);
}

GameMaster* GameMaster::Current() {
    return PerRun<Handle<GameMaster>>();
}

void GameMaster::Created() {
    PerRun<Handle<GameMaster>>() = this;
    // The cameras outlive the scene, and the last one may have been left while zoomed.
    if (const Camera* main = CameraManager::FindMainCamera()) {
        main->GetObject().SetLocalPosition(PosDefault);
        main->GetObject().SetLocalRotation(FromEuler(AngleDefault));
    }
}

void GameMaster::Started() {
    // The cameras are fitted to the screen's shape, and fitted again whenever the window changes it.
    ResetCamera();
    Application::Current().onResize.Add(*this, [] { ResetCamera(); });
}

void GameMaster::Tick() {
    if (m_Weather && !m_IsPause && m_UseWeatherTimeFlow) {
        // The sky shows the clock as it stood before this frame's step. The remainder keeps the
        // fraction below 1: a clock at 0.99 of the cycle that steps by 0.02 of it comes round to
        // 0.01.
        m_Weather->SetNormalizeTime(m_DayTimeSec / AppDef::TimeSkyFade);
        m_DayTimeSec = std::fmod(m_DayTimeSec + Time::Delta(), AppDef::TimeSkyFade);
    }
    // Not held by m_IsPause, so it also runs between PrepareStage and StartGame.
    if (m_SkillMaster) m_SkillMaster->OnUpdate(Time::Delta());
}

void GameMaster::LateTick() {
    // Once every fighter has taken its step of the frame, those of one side that stand too close make room, an enemy
    // gives way to the guards that it has walked into, and none stands nearer to the camera than the ground in view.
    if (!m_PlayStage) return;
    // Smaller z is nearer to the camera, so the least z among the columns of row 0 marks the front
    // edge of the posts.
    float nearestPost = m_PlayStage->GridPosToBasePos({0, 0}).z;
    for (int x = 1; x < PuzzleField::MaxCols; ++x)
        nearestPost = std::min(nearestPost, m_PlayStage->GridPosToBasePos({x, 0}).z);
    // The copy keeps the list's order, which KeepApart uses to part two fighters on one spot.
    // KeepInView comes second because the easing itself can push a fighter over the near edge:
    // with the nearest post at z -2, the limit is -3.5.
    const auto keepApart = [&](const CharaList& side, float spacing, const CharaCore* shunned, float postedSpacing) {
        std::vector<CharaCore*> fighters(side.begin(), side.end());
        FieldSpacing::KeepApart(fighters, m_Hero.Get(), spacing, Time::Delta(), shunned, postedSpacing);
        FieldSpacing::KeepInView(fighters, nearestPost - FieldSpacing::NearMargin);
    };
    // Posts 0.8 apart let their guards part by 0.76, which is 0.95 of the gap; posts 2 apart give
    // the full 1.0, since 1.9 is more than that.
    keepApart(m_Guards, FieldSpacing::GuardSpacing, nullptr, FieldSpacing::PostedSpacing);
    if (!m_EnemyMaster) return;
    // The hero is passed as the shunned one, so the crowd's easing never carries an enemy towards
    // it. The 0 turns the rule for posts off.
    keepApart(m_EnemyMaster->Enemies(), FieldSpacing::EnemySpacing, m_Hero.Get(), 0);
    // A boss, far wider than the room kept round a guard, fights at the front from where its route ends.
    std::vector<CharaCore*> walkers;
    // An enemy without an EnemyAction counts as a walker; only one whose action says it is a boss
    // is left out.
    for (CharaCore* enemy : m_EnemyMaster->Enemies())
        if (const auto* action = enemy ? enemy->ActionAs<EnemyAction>() : nullptr; !action || !action->IsBoss())
            walkers.push_back(enemy);
    // The hero keeps no room of its own, so that nothing bound for it, or for a point of the route near it, is held
    // short of it.
    std::vector<CharaCore*> guards(m_Guards.begin(), m_Guards.end());
    std::erase(guards, m_Hero.Get());
    FieldSpacing::KeepOff(walkers, guards, Time::Delta(), m_Hero.Get());
    // Needed a second time, because KeepOff may have moved walkers nearer to the camera since the
    // first check.
    FieldSpacing::KeepInView(walkers, nearestPost - FieldSpacing::NearMargin);
}

void GameMaster::Destroyed() {
    if (BulletManager::ExistInstance()) BulletManager::Instance().ClearPooling();
    m_SkillMaster.reset();
    m_EnemyMaster.reset();
}

HomeStage* GameMaster::GetHomeStage() const {
    return m_HomeStage;
}

PlayStage* GameMaster::GetPlayStage() const {
    return m_PlayStage;
}

PuzzleField* GameMaster::GetPuzzleField() const {
    return m_PuzzleField;
}

Weather* GameMaster::GetWeather() const {
    return m_Weather;
}

// Each lookup depends on the one before, and all of them come ahead of the first assignment, so a
// failure leaves the earlier state whole.
bool GameMaster::PrepareStage(int areaId, int stageNo) {
    const AreaInfo area = AreaModel::Instance().GetAreaInfo(areaId);
    const RowPtr<DBTStage> stage = area.mArea ? area.GetStage(stageNo) : nullptr;
    const RowPtr<DBMAreaStage> areaStage = stage ? area.GetAreaStage(stage->stage_id) : nullptr;
    const std::shared_ptr<PartyInfo> party = CharacterModel::Instance().GetCurrentParty();
    if (!areaStage || !party) return false;

    m_Area = area.mArea;
    m_AreaStage = areaStage;
    m_StageNo = stage->no;
    m_StageLevel = stage->level;
    m_PartyInfo = party;
    // Drops the last stage's earnings, flags, waiting offers and held lesson together.
    m_Play = {};
    // Holds the day clock at 0 until StartGame lifts it.
    m_IsPause = true;

    m_DayTimeSec = 0;
    m_UseWeatherTimeFlow = !areaStage->IsFixedWeather();
    // The fraction is worked out when the delay ends, not now. With fixed weather the clock never
    // leaves 0, so the weather is set at the start of the cycle.
    StartRoutine(TimeEvent::DelayAction(1, [this] {
        if (m_Weather) m_Weather->SetWeatherQuick(m_AreaStage->weatherType(), m_DayTimeSec / AppDef::TimeSkyFade);
    }));

    m_EnemyMaster = std::make_unique<EnemyMaster>(m_PlayStage, *m_Area, areaStage, m_StageLevel);
    m_EnemyMaster->onEnemyDying.Set(*this, std::bind_front(&GameMaster::OnDyingEnemy, this));
    // A spawn that is given up may be the last one the stage waits for, and no death would follow
    // to test for victory.
    m_EnemyMaster->onSpawnWrittenOff.Set(*this, [this] { CompleteIfAllBeaten(); });
    const SkillModel& skills = SkillModel::Instance();
    m_SkillMaster =
        std::make_unique<SkillMaster>(skills.GetSkillsInPlay(party->members), skills.GetComplementSkillInfos());

    const auto chain = UnitGimmick::Chain(areaStage->gimmick_unit_id);
    // The last gimmick of the chain counts, not the one the stage names first.
    m_LastGimmickType = chain.empty() ? GimmickType::None : chain.back()->Type();
    ValidateTutorialInPlay();
    if (m_PlayStage) m_PlayStage->LoadStageField(areaStage->prefab_id);
    return true;
}

// Needs a successful PrepareStage; both checks throw before anything has been changed.
void GameMaster::StartGame() {
    if (!m_PuzzleField) throw std::logic_error("PuzzleField is not assigned.");
    if (!m_AreaStage) throw std::logic_error("No stage is prepared.");
    AppRes::Play(m_AreaStage->IsBossStage() ? AppRes::BGM::Boss01 : AppRes::BGM::Battle01, true);
    ResetCamera();

    m_HeroStatus = HeroModel::Instance().GetCurrentHero();
    if (m_HeroStatus && m_PlayStage) {
        // The party and the talents go into the status before SpawnHero receives it.
        m_HeroStatus->SetPartyInfo(m_PartyInfo);
        m_HeroStatus->SetTalentBuff(TalentModel::Instance().GetTalentBuff());
        SpawnHero(m_HeroStatus->HeroId(), *m_PlayStage, m_HeroStatus);
    }

    // The handlers are in place before the board starts, so that nothing it raises from then on is
    // missed.
    m_PuzzleField->onEarnSkillPoint.Set(*this, std::bind_front(&GameMaster::OnEarnSkillPoint, this));
    m_PuzzleField->onEffectBlock.Set(*this, std::bind_front(&GameMaster::OnEffectBlock, this));
    m_PuzzleField->onMergeBlock.Set(*this, std::bind_front(&GameMaster::OnMergeBlock, this));
    m_PuzzleField->StartGame(Bind(*this, [this] { OnStartTutorial(); }));

    BulletManager::Instance().InitBullet(GimmickBulletId, &BulletRoot());
    m_IsPause = false;
    StartRoutineOn(*m_EnemyMaster, m_EnemyMaster->WaitForSpawnWaves());
}

void GameMaster::PauseGame() {
    m_IsPause = true;
    PauseBoard(true);
    AppManager::PauseTimeScale();
}

void GameMaster::ResumeGame() {
    AppManager::ResumeTimeScale();
    PauseBoard(false);
    m_IsPause = false;
}

void GameMaster::PauseBoard(bool isPause) {
    // A finished stage keeps its board paused whatever is asked: after a victory, ResumeGame
    // passes false here and the board still gets true.
    if (m_PuzzleField) m_PuzzleField->SetPause(isPause || IsOver());
}

// The stage is not failed yet, so ContinueGame can still bring the hero back; only FailGame
// settles the defeat.
void GameMaster::OnDyingHero(CharaCore&) {
    PauseBoard(true);
    onHeroDying();
}

void GameMaster::ContinueGame() {
    HeroAction* hero = m_Hero ? m_Hero->ActionAs<HeroAction>() : nullptr;
    if (!hero) return;
    m_Play.isContinued = true;
    hero->ActionRevive(Bind(*this, [this] { OnRevived(); }));
}

// A failure during the revival wins over all else. A victory gained while the hero was down is
// reported now, as ReportCompletion held it back then. Otherwise play goes on, with the held
// lesson before the skill offer, because a full gauge waits for a lesson's end.
void GameMaster::OnRevived() {
    if (m_Play.isFailed) return;
    if (m_Play.isCompleted) return ReportCompletion();
    PauseBoard(false);
    TellHeldLesson();
    OnFullChargeSkill();
}

// A stage with endless spawns is never completed from here, even when the field is empty.
void GameMaster::CompleteIfAllBeaten() {
    if (!m_AreaStage->IsInfinitySpawn() && m_EnemyMaster->IsAllEnemyBeated()) OnCompleteGame();
}

void GameMaster::OnCompleteGame() {
    if (IsOver() || GetObject().IsBeingDestroyed()) return;
    // Set before the board is paused and cancelled, so that a further call in the meantime returns
    // at the check above.
    m_Play.isCompleted = true;
    PauseBoard(true);
    if (m_PuzzleField) m_PuzzleField->CancelGame();
    ReportCompletion();
}

void GameMaster::ReportCompletion() {
    // A hero who is down reports it at the end of the revival, and a lesson when it is over.
    if (GetHero() && m_Play.runningLessons == 0) onCompleteMission();
}

void GameMaster::FailGame() {
    m_Play.isFailed = true;
    PauseBoard(true);
}

void GameMaster::FinishGame() {
    // Leaving an unfinished stage counts as a failure, which stops a late completion from being
    // raised.
    if (!m_Play.isCompleted) FailGame();
    if (m_HeroStatus) m_HeroStatus->ClearInPlayStatus();
    for (const BlockType type : UnitBlockTypes)
        if (const auto member = MainMember(type)) member->ClearInPlayStatus();
}

float GameMaster::HeroLife() const {
    // Reads 0 when there is no hero or it has no health component.
    return m_Hero && m_Hero->charaHealth() ? m_Hero->charaHealth()->NormalizedLife() : 0;
}

Object& GameMaster::BulletRoot() const {
    if (m_PlayStage) return m_PlayStage->GetObject();
    return m_HomeStage ? m_HomeStage->GetObject() : GetObject();
}

Vec3 GameMaster::HeroBasePosition() const {
    return m_PlayStage ? m_PlayStage->HeroBasePosition() : Vec3(0);
}

}  // namespace loam
