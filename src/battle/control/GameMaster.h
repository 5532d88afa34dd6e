// The controller of the play and home scenes. In play it ties the board to the battlefield, runs the waves, the day
// clock and the skills, and tells the screen what happens through its events; it writes none of the player's rows.
// A stage reports its completion at most once, and never after it has failed or while its scene is going. At home it
// stages the hero and the loot-box draw. Each group of operations below has a source file of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/puzzle/BlockType.h"
#include "battle/units/GimmickType.h"
#include "database/master/DBMArea.h"
#include "engine/tween/Tween.h"
#include "gamestate/info/SkillInfo.h"

namespace loam {

class BaseStage;
class Bullet;
class CharaCore;
class EnemyMaster;
class GuardAction;
class Hero;
class HomeStage;
class Member;
class PlayEffector;
class PlayStage;
class PuzzleBlock;
class PuzzleField;
class SkillMaster;
class StateIconNotifier;
class UnitAction;
class UnitGimmick;
class Weather;
struct PartyInfo;
enum class TutorialStep;

class GameMaster : public Component {
public:
    // In the order in which they started.
    using CharaList = std::vector<Handle<CharaCore>>;

    // The main camera's local position and Euler angles.
    static constexpr Vec3 PosDefault{0, 6, -13}, AngleDefault{45, 0, 0};
    static constexpr Vec3 PosZoom{0, 1.5f, -11}, AngleZoom{30, 0, 0};
    static constexpr float TimeCameraAnim = 0.5f, DelayCompleteMission = 1.5f;
    static constexpr int GimmickBulletId = 1000;

    GameMaster();
    ~GameMaster() override;

    // Null in a scene without one.
    static GameMaster* Current();

    // Each is null in a scene that has none.
    HomeStage* GetHomeStage() const;
    PlayStage* GetPlayStage() const;
    PuzzleField* GetPuzzleField() const;
    Weather* GetWeather() const;
    // Null until a stage is prepared.
    EnemyMaster* GetEnemyMaster() const { return m_EnemyMaster.get(); }

    Event<> onHeroDying;
    // From 0 to 1.
    Event<float> onChangeHeroLife;
    // The receiver plays the lesson and then calls the action.
    Event<TutorialStep, Action> onTutorialStep;
    Event<> onCompleteMission;
    // The battle never raises it: the play screen decides a defeat itself and then calls FailGame. A listener
    // treats a raise as that defeat.
    Event<> onFailedMission;
    // A place on the board, and the gold or the number of rewards so far.
    Event<const Vec3&, RewardInfo::Kind, int> onOpenChest;
    // A place on the board, and the mission items so far.
    Event<const Vec3&, int> onGimmickCount;
    // A place on the field, and the number of rewards so far.
    Event<const Vec3&, int> onDropItem;
    // A place on the board, and the gauge after the gain.
    Event<const Vec3&, int> onGetSkillPoint;
    // Three offers. No further offer is raised until ApplySkill has answered this one.
    Event<const std::vector<SkillInfo>&> onSelectSkill;

    // The stage's flow.

    // False, with nothing changed, when the area, the stage, its row or the party is missing.
    [[nodiscard]] bool PrepareStage(int areaId, int stageNo);
    void StartGame();
    // These push and pop a zero time scale.
    void PauseGame();
    void ResumeGame();
    // Revives the hero, which uses the stage's one continue.
    void ContinueGame();
    void OnCompleteGame();
    // The stage is lost or given up: from now on it raises no completion, offer or lesson.
    void FailGame();
    // Before leaving the scene: takes the skills' buffs off the hero and the party.
    void FinishGame();
    void OnDyingHero(CharaCore& hero);
    void OnChangeHeroLife(float fill) { onChangeHeroLife(fill); }

    bool IsPause() const { return m_IsPause; }
    bool IsCompleted() const { return m_Play.isCompleted; }
    bool IsContinued() const { return m_Play.isContinued; }
    bool CanContinue() const { return !IsContinued(); }
    float DayTimeSec() const { return m_DayTimeSec; }

    // All 0 or false until a stage is prepared.
    int AreaId() const { return m_Area ? m_Area->area_id : 0; }
    int StageNo() const { return m_StageNo; }
    int GimmickIcon() const { return m_AreaStage ? m_AreaStage->gimmick_unit_id : 0; }
    int GimmickNeedCount() const { return m_AreaStage ? m_AreaStage->gimmick_need : 0; }
    bool IsLastStage() const { return m_Area && m_StageLevel == m_Area->stage_max; }
    // From 0 to 1.
    float HeroLife() const;
    int SkillPointNow() const;
    int EarnExp() const { return m_Play.earnExp; }
    int DropGold() const { return m_Play.dropGold; }
    const std::vector<RewardInfo>& DropRewards() const { return m_Play.dropRewards; }
    int HighRank() const { return m_Play.highRank; }
    // The parent of all projectiles: the play stage, else the home stage, else this object.
    Object& BulletRoot() const;
    Vec3 HeroBasePosition() const;

    // The hero, the guards and their board units.

    // Throws for a party member's block while that member is missing.
    int BlockTypeToUnitId(BlockType blockType, int rank) const;
    static int GetMemberUnitId(const Member& member, int rank);
    BlockType CharaKindToBlockType(DBMCharacter::CharacterKind kind) const;
    std::shared_ptr<Member> UnitToMainMember(const UnitAction& unit) const;
    std::shared_ptr<Member> CharaIdToMainMember(int charaId) const;

    // A hero who is there already walks off and fades.
    void SpawnHero(int heroId, BaseStage& baseStage, std::shared_ptr<Hero> heroStatus = nullptr);
    GuardAction* SpawnGurad(int prefabId, BaseStage& baseStage, const Vec3& fromPos, const Vec3& toPos);

    void ActivateUnit(UnitAction& unit);
    void DeactivateUnit(UnitAction& unit);
    void MoveUnit(UnitAction& unit);
    void SetUnitRankForGuard(int unitUId, int rank);

    // Every character calls these when it starts and when it is destroyed.
    void ActivateChara(CharaCore& chara);
    void DeactivateChara(CharaCore& chara);
    void AssignLifeGauge(CharaCore& chara);

    // These do nothing, or give null, outside play.
    StateIconNotifier* GetStateIconNotifier() const;
    // Over the target, which was hit or cured.
    void ShowEnemyDamage(const Object& target, const Vec3& position, int damage, DamageState state) const;
    void ShowPlayerDamage(const Object& target, const Vec3& position, int damage, DamageState state) const;
    void ShowCure(const Object& target, const Vec3& position, int cure) const;

    // Targets. Distances run from the asker's body to the other's hit point, and a negative range is no limit. Only
    // GetTargets gives characters that are not active and alive.

    const CharaList& GetTargets(const CharaCore& chara) const;
    CharaCore* GetHero() const;
    CharaCore* GetRandomTarget(const CharaCore& chara, float range = -1) const;
    // With priority, an enemy prefers the hero and the player's side an elite.
    CharaCore* GetNearTarget(const CharaCore& chara, float range = -1, bool isHeroPrioritize = false) const;
    CharaCore* GetFarTarget(const CharaCore& chara, float range = -1) const;
    // Here a negative range holds nobody.
    std::vector<CharaCore*> GetNearTargets(const CharaCore& chara, float range) const;
    std::vector<CharaCore*> GetEnemiesInRange(const Vec3& center, float range) const;
    // A copy of the route, jittered most where it begins; empty outside play.
    std::vector<Vec3> GetEnemyRoute(float blur = 1) const;

    // Chests, gimmicks and drops.

    void OnEffectBlock(PuzzleBlock& block);
    void OpenChest(const Vec3& position);
    void ActivateGimmick(const Vec3& position, const UnitGimmick& gimmick);
    void GimmickShot(const Vec3& posPuzzle);
    void OnDyingEnemy(CharaCore& enemy, bool isBoss);
    std::string GetStageConditions() const;
    // What the numbers over the field stay below once the stage is prepared (PlayEffector::SetNumbersCeiling).
    void SetNumbersCeiling(std::function<std::optional<float>()> ceiling);

    // Skills.

    void OnEarnSkillPoint(const Vec3& position, int skillPoint);
    // Answers the open offer. A lesson held meanwhile is told then; if the gauge has filled again, the next offer is
    // raised before this returns, or else at the end of that lesson.
    void ApplySkill(const SkillInfo& skillInfo);
    // A full gauge waits for the hero's revival, for the answer to an earlier offer, or for the end of a lesson.
    bool IsReserveSkillCharge() const { return m_Play.waitingOffers > 0; }

    // The home stage and the camera.

    // Fits the main and puzzle cameras to the screen's shape.
    static void ResetCamera();
    // A move that is still running ends without its call. A close-up frames what it looks at as on a 9:16 screen
    // whatever the screen's shape, its tall pose left for the while; any other move takes that pose back.
    void ZoomCamera(const Vec3& toPos, const Vec3& toAngle, Action onComplete = {}, bool isCloseUp = false);
    void ZoomDefault(Action onComplete = {}) { ZoomCamera(PosDefault, AngleDefault, std::move(onComplete)); }
    void StartHome();
    void ResetHomeHero(int heroId);
    // The guard walks out of the door. Null without a home stage or such a guard.
    GuardAction* SpawnGuradForLootBox(int prefabId);
    void OpenLootBoxDoor();
    void CloseLootBoxDoor();
    void StartLootBoxEffects();
    void StopLootBoxEffects();

    void Describe(FieldList& fields) override;

protected:
    void Created() override;
    void Started() override;
    void Tick() override;
    void LateTick() override;
    void Destroyed() override;

private:
    // What starts afresh with each stage.
    struct Play {
        int earnExp = 0, dropGold = 0, highRank = 0, gimmickCount = 0;
        std::vector<RewardInfo> dropRewards;
        bool isCompleted = false, isFailed = false, isContinued = false;
        bool isOfferOpen = false;
        int waitingOffers = 0;
        // The battle's lessons on the screen now.
        int runningLessons = 0;
        // A lesson asked for while skills were on offer, or while the hero was down, told once one is chosen or the
        // hero is up again.
        struct HeldLesson {
            TutorialStep step;
            Action onDone;
        };
        std::optional<HeldLesson> heldLesson;
    };

    bool IsOver() const { return m_Play.isCompleted || m_Play.isFailed; }
    void PauseBoard(bool isPause);
    void CompleteIfAllBeaten();
    void OnRevived();
    // Tells of the victory once the hero stands and no lesson is on the screen, so that no talk covers the result.
    void ReportCompletion();

    std::shared_ptr<Member> MainMember(BlockType blockType) const;
    GuardAction* FindGuard(int unitUId) const;
    void JoinGuardToUnit(CharaCore& guard);
    PlayEffector* Effector() const;

    void ShotBullet(CharaCore& owner, const Vec3& posStart, const Vec3& posTarget, Bullet& bullet, float shotSpeed);
    int AddDropReward(const RewardInfo& reward);
    void AddDropGold(const Vec3& position, int gold);

    void OnFullChargeSkill();
    void CarryOutSkill(const SkillInfo& skillInfo);

    void ValidateTutorialInPlay();
    void OnStartTutorial();
    void OnMergeBlock(PuzzleBlock& block);
    void OnPlainGimmickEffect();
    bool CanStartLesson() const;
    // Starts the lesson if it can be done. While skills are on offer it is held until one is chosen, and while the
    // hero is down until it is up again, and a full gauge waits for the lesson's end, so that no talk comes over the
    // cards or the offer of a continue.
    bool TryLesson(TutorialStep step, Action onDone = {});
    // The lesson held meanwhile, if it can still be told.
    void TellHeldLesson();

    Handle<HomeStage> m_HomeStage;
    Handle<PuzzleField> m_PuzzleField;
    Handle<PlayStage> m_PlayStage;
    Handle<Weather> m_Weather;

    RowPtr<DBMArea> m_Area;
    RowPtr<DBMAreaStage> m_AreaStage;
    int m_StageNo = 0, m_StageLevel = 0;
    GimmickType m_LastGimmickType = GimmickType::None;
    Play m_Play;
    bool m_IsPause = false, m_IsExistTutorialInPlay = false;
    std::unique_ptr<EnemyMaster> m_EnemyMaster;
    std::unique_ptr<SkillMaster> m_SkillMaster;

    float m_DayTimeSec = 0;
    bool m_UseWeatherTimeFlow = true;

    std::shared_ptr<PartyInfo> m_PartyInfo;
    std::shared_ptr<Hero> m_HeroStatus;
    Handle<CharaCore> m_Hero;
    // The player's side, one for each unit uid. The hero has 0.
    CharaList m_Guards;
    std::map<int, Handle<UnitAction>> m_UnitActions;
    int m_LastUnitUId = 0;

    Tween m_CameraMove;
};

}  // namespace loam
