/*
 * Builds a small arena around a game master, prepares stage 1 of area 1 on it, and adds fighters
 * one at a time. The hero comes through the master's own spawn, while guards and enemies are
 * cloned from their prefabs under its bullet root and given their data before a frame is stepped.
 * The remaining helpers toughen a fighter, still it, or teach it a skill.
 */
#include "battle/chara/ArenaTest.h"

#include "battle/stage/StageRoots.h"
#include "framework/core/ResManager.h"
#include "gamestate/status/Hero.h"

namespace loam {

void ArenaTest::BuildArena(std::string_view enemyRoute) {
    if (m_Arena) m_Arena->Destroy();
    m_Arena = &Spawn(R"(<Object><GameMaster/><Object use="Stage/Cameras"/><Object name="playStage">
                          <PlayStage heroBasePosition="0 0 0" baseOrigin="2.6 0 -2.1" baseScale="1.05 0 1.2"
                                     baseXZShift="0.1 0" enemyRoute=")" +
                     std::string(enemyRoute) + R"("/>
                          <Object name="playEffector" use="Prefabs/Effects/PlayEffector"/>
                        </Object></Object>)");
    SetMaster(DBMAreaStage::TableName, "[" + JsonParser::Encode(DBMAreaStage{.area_id = 1, .stage_id = 1}) + "]");
    Db().dbTAreaCache.Upsert({.area_id = 1, .stages = {{.no = 1, .stage_id = 1, .level = 1}}});
    ASSERT_TRUE(Master().PrepareStage(1, 1));
}

CharaCore& ArenaTest::Place(const CharaCore* prefab, const Vec3& position) {
    CharaCore& chara = Clone(*Handle(prefab), &Master().BulletRoot());
    chara.GetObject().SetPosition(position);
    return chara;
}

CharaCore& ArenaTest::AddHero(int id) {
    Master().SpawnHero(id, *Master().GetPlayStage(),
                       std::make_shared<Hero>(Db().dbMHeroCache.Find(id), std::make_shared<DBTHero>()));
    Step();
    // Set after the step, so that the hero stands at the origin wherever its spawn and first frame
    // left it.
    Master().GetHero()->GetObject().SetPosition(Vec3(0));
    return *Master().GetHero();
}

// Two guards of one id would share a uid, -1101 twice for Bramble, so a test that needs several at
// once gives them different ids.
CharaCore& ArenaTest::AddGuard(int id, const Vec3& post) {
    CharaCore& guard = Place(ResManager::Instance().GetGuardPrefab<CharaCore>(id), post);
    // The controller erases a guard whose uid is that of no board unit, but leaves negative ones alone.
    guard.AssignUnitUId(-id);
    // A copy of the player's character row 1, so that changing the id leaves the cached row as it
    // was.
    auto row = std::make_shared<DBTCharacter>(*Db().dbTCharacterCache.Find(1));
    row->character_id = id;
    guard.ActionAs<GuardAction>()->SetMember(std::make_shared<Member>(Db().dbMCharacterCache.Find(id), row));
    guard.ActionAs<GuardAction>()->SetBasePosition(post);
    Step();
    return guard;
}

CharaCore& ArenaTest::AddEnemy(int id, const Vec3& position) {
    CharaCore& enemy = Place(ResManager::Instance().GetEnemyPrefab<CharaCore>(id), position);
    enemy.ActionAs<EnemyAction>()->SetEnemy(Db().dbMEnemyCache.Find(id), 1);
    Step();
    return enemy;
}

CharaCore& ArenaTest::Sturdy(CharaCore& chara) {
    chara.charaHealth()->SetLife(PlentyOfLife, PlentyOfLife);
    return chara;
}

CharaCore& ArenaTest::Dummy(CharaCore& chara) {
    chara.charaAction()->UnsetCharacterAI();
    Sturdy(chara);
    // The AI is gone before this wait, so the fighter does not act on its own meanwhile. A timeout
    // is recorded as a failure, yet the fighter is still handed back.
    EXPECT_TRUE(RunUntil([&] { return chara.IsActive(); }, 2));
    return chara;
}

bool ArenaTest::RunUntil(const std::function<bool()>& condition, float seconds, float frameTime) {
    for (float time = 0; time < seconds && !condition(); time += frameTime) Step(1, frameTime);
    // Asked once more so that the last frame counts: 1 second in frames of 0.25 gives at most four
    // steps, and only this check sees the fourth.
    return condition();
}

void ArenaTest::Teach(CharaCore& guard, DBMSkill::SkillType type, int value) {
    guard.ActionAs<GuardAction>()->member()->ApplySkill(
        std::make_shared<DBMSkill>(DBMSkill{.skill_type = static_cast<int>(type), .ival1 = value}));
}

}  // namespace loam
