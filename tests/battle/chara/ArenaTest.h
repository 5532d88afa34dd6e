// The fixture of tests of fighters: a prepared stage without board or waves, on which a test places the game's own
// characters. Enemies have no route unless the test gives the stage one.
#pragma once

#include <functional>
#include <string_view>

#include "battle/chara/EnemyAction.h"
#include "battle/chara/GuardAction.h"
#include "battle/chara/HeroAction.h"
#include "battle/control/GameMaster.h"
#include "gamestate/GameStateTest.h"

namespace loam {

class ArenaTest : public GameStateTest {
protected:
    static constexpr int Rowan = 1001, Bramble = 1101, Wisteria = 1301, Fern = 1601;
    static constexpr int Dewdrop = 2001, Peashot = 2003, Puffwing = 2005;
    static constexpr int PlentyOfLife = 100000;

    ArenaTest() { BuildArena(); }

    // Replaces the stage and all on it. The hero's post is the origin, and the board's posts stand where those of the
    // play stage stand from the hero's.
    void BuildArena(std::string_view enemyRoute = "");
    // Each has started when it is handed back, but an enemy has yet to fade in.
    CharaCore& AddHero(int id = Rowan);
    CharaCore& AddGuard(int id, const Vec3& post = Vec3(0));
    CharaCore& AddEnemy(int id, const Vec3& position = Vec3(0));
    // Gives it plenty of life, so that it lasts the fight, and keeps its AI.
    static CharaCore& Sturdy(CharaCore& chara);
    // Takes away its AI, makes it sturdy and waits until it can be hit.
    CharaCore& Dummy(CharaCore& chara);
    // False when the time runs out first.
    bool RunUntil(const std::function<bool()>& condition, float seconds, float frameTime = FrameTime);

    static GameMaster& Master() { return *GameMaster::Current(); }
    static bool IsHurt(const CharaCore& chara) { return !chara.charaHealth()->IsFullLife(); }
    static void Kill(CharaCore& chara) { chara.HitDamage(chara.CurrentLife()); }
    static void Teach(CharaCore& guard, DBMSkill::SkillType type, int value);

private:
    CharaCore& Place(const CharaCore* prefab, const Vec3& position);

    Handle<Object> m_Arena;
};

}  // namespace loam
