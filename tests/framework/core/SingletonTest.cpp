/*
 * Checks when the two kinds of singleton are made and when they end, and that settings missing
 * once are looked for again. Ledger and Beacon count their set-up calls, which tells a fresh
 * instance from a reused one.
 */
#include "engine/resources/Resources.h"
#include "framework/core/GameSettings.h"
#include "framework/core/Singleton.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct Ledger : SingletonBase<Ledger> {
    void OnInit() override { ++inits; }
    int inits = 0;
};

struct Beacon : SingletonBehaviour<Beacon> {
    void OnAwake() override { ++awakenings; }
    int awakenings = 0;
};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, APlainOneIsMadeOnFirstUseAndEndsWithTheRun) {
    EXPECT_FALSE(Ledger::ExistInstance());
    // A Handle turns false when its target is gone, so it can still be asked after the restart.
    const Handle<Ledger> ledger = &Ledger::Instance();
    EXPECT_EQ(Ledger::Instance().inits, 1);
    Restart();
    EXPECT_FALSE(ledger);
    EXPECT_FALSE(Ledger::ExistInstance());
}

TEST_F(SingletonTest, TheFirstBehaviourWinsAndOutlivesItsScene) {
    Resources::Overlay("Scenes/Field", R"(<Object name="Field"/>)");
    Scenes::Load("Field");
    Step();
    const Handle<Beacon> first = &Object::Create("first", Scenes::Find("Field")).Add<Beacon>();
    const Beacon& second = Object::Create("second").Add<Beacon>();
    EXPECT_TRUE(second.IsDestroyed());
    // The duplicate is destroyed by the time Add returns, and its OnAwake never ran.
    EXPECT_EQ(second.awakenings, 0);

    Scenes::Unload("Field");
    Step();
    EXPECT_EQ(&Beacon::Instance(), first.Get());

    first->GetObject().Destroy();
    EXPECT_FALSE(Beacon::ExistInstance());
    // Asking again after the destruction builds a new object named after the type, with a count
    // that starts over.
    EXPECT_EQ(Beacon::Instance().GetObject().Name(), "Beacon");
    EXPECT_EQ(Beacon::Instance().awakenings, 1);
}

TEST_F(SingletonTest, MissingSettingsAreTriedAgain) {
    const auto shipped = Resources::Read("GameSettings");
    ASSERT_TRUE(shipped);
    Resources::Overlay("GameSettings", std::nullopt);
    EXPECT_EQ(GameSettings::Instance(), nullptr);

    Resources::Overlay("GameSettings", shipped);
    ASSERT_NE(GameSettings::Instance(), nullptr);
    // Differing from a default-built GameSettings proves that the file was read.
    EXPECT_NE(GameSettings::InstanceOrDefault().ColorRanks, GameSettings().ColorRanks);
}

}  // namespace
}  // namespace loam
