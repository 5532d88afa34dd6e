/*
 * Drives a reward tile spawned from its real layout: what it shows closed and opened, how it fades
 * when the reward is lost, and in what order its parts are painted. SetReward comes first and
 * OpenReward then reveals the reward.
 */
#include "gamestate/GameStateTest.h"
#include "gamestate/ui/RewardPanel.h"

namespace loam {
namespace {

class RewardPanelTest : public GameStateTest {
protected:
    // A disabled image counts as showing nothing, whatever sprite it still holds.
    static std::string Shown(const Image* image) { return image->IsEnabled() ? image->GetSprite()->name : ""; }
    std::string Count() const { return m_Tile.GetLabel()->IsEnabled() ? m_Tile.GetLabel()->Text() : ""; }

    RewardPanel& m_Tile = *Spawn(R"(<Object use="Layouts/Kit/RewardTile"/>)").Get<RewardPanel>();
};

TEST_F(RewardPanelTest, ShowsEachKindAndNothingOfTheOneBefore) {
    const struct {
        RewardInfo reward;
        std::string icon, count, badge;
    } cases[] = {
        {RewardInfo::CreateByGold(1200), "item/item_gold", "×1,200", ""},
        {RewardInfo::CreateByCharacter(1101, 3), "chara/chara_1101", "", "sys/rarity3"},
        {{.gold = 9, .gem = 5}, "item/item_gem", "×5", ""},
        {RewardInfo::empty, "", "", ""},
        {RewardInfo::CreateByCharacter(999999, 1), "", "", "sys/rarity1"},
    };
    for (const auto& [reward, icon, count, badge] : cases) {
        m_Tile.SetReward(reward, true);
        // Joining the three texts proves that a closed tile shows the drop picture and neither a
        // count nor a badge.
        EXPECT_EQ(Shown(m_Tile.Icon()) + Count() + Shown(m_Tile.RarityImage()), "sys/drop_item");
        m_Tile.OpenReward();
        EXPECT_EQ(Shown(m_Tile.Icon()), icon);
        EXPECT_EQ(Count(), count);
        EXPECT_EQ(Shown(m_Tile.RarityImage()), badge);
        EXPECT_EQ(m_Tile.BGImage()->GetColor(), DBMCharacter::RarityToColor(reward.rarity));
    }
}

TEST_F(RewardPanelTest, TheLostEffectWaitsForTheSequenceThatTakesIt) {
    m_Tile.SetReward(RewardInfo::CreateByGold(5));
    int done = 0;
    const Tween lost = m_Tile.GetSequenceLostEffect(0.2f, [&] { ++done; });
    // Longer than the effect's 0.2 seconds, yet nothing fades: the tween stays idle until a
    // sequence takes it.
    RunFor(0.5f);
    EXPECT_EQ(m_Tile.Icon()->GetColor().a, 1);
    Sequence(m_Tile).Append(lost);
    RunFor(0.5f);
    // No alpha is below 0, so a sum of 0 means that all three parts are gone.
    EXPECT_EQ(m_Tile.Icon()->GetColor().a + m_Tile.GetLabel()->GetColor().a + m_Tile.BGImage()->GetColor().a, 0);
    EXPECT_EQ(done, 1);
}

// A tile paints its tree in order, so the burst that greets a reward must come before the count, which has to stay
// readable through it.
TEST_F(RewardPanelTest, TheSparklesBurstBehindTheCount) {
    const std::vector<Object*> tree = m_Tile.GetObject().Tree(true);
    const auto place = [&](const Object& object) { return std::ranges::find(tree, &object) - tree.begin(); };
    ASSERT_TRUE(m_Tile.UIEffect());
    const auto effect = place(m_Tile.UIEffect()->GetObject());
    EXPECT_LT(effect, place(m_Tile.GetLabel()->GetObject()));
    EXPECT_LT(effect, place(m_Tile.Caption()->GetObject()));
    EXPECT_GT(effect, place(m_Tile.Icon()->GetObject()));
}

}  // namespace
}  // namespace loam
