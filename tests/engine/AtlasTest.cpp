#include <algorithm>
#include <set>
#include <vector>

#include "engine/render/PackedPicture.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using AtlasTest = EngineTest;

TEST_F(AtlasTest, SpritesLieUprightAndRepeatTheirEdges) {
    // Clear above and solid below.
    const Sprite& shade = *Sprite::Find("ui/shade");
    const Picture page = PackedPicture(shade.texture->resource).ReadWhole();
    ASSERT_EQ(page.size, shade.texture->size);
    const Vec2i low = glm::round(shade.uv.min * Vec2(page.size)), high = glm::round(shade.uv.Max() * Vec2(page.size));
    EXPECT_GT(page.At(low).a, 0.9f);
    EXPECT_LT(page.At(high - 1).a, 0.1f);
    EXPECT_EQ(page.At(low - 1), page.At(low));
    EXPECT_EQ(page.At({high.x, low.y}), page.At(low));
}

TEST_F(AtlasTest, WhatIsDrawnTogetherSharesOnePage) {
    for (const auto& folders : {std::vector{"equip", "unit", "fx", "rigs/guard_1101", "rigs/enemy_2001"},
                                std::vector{"item", "skill", "hero", "chara"}}) {
        std::set<const Texture*> pages;
        for (const char* folder : folders)
            for (const Sprite* sprite : Sprite::InFolder(folder)) pages.insert(sprite->texture);
        EXPECT_EQ(pages.size(), 1u) << folders[0];
    }
}

// The Merge button carries the notice badge when a merge is open, and the guards' cards carry the level-up mark, so its
// own picture must not look like either: it shows none of the mark's green arrow.
TEST_F(AtlasTest, TheMergePictureShowsNoneOfTheLevelUpMarksGreen) {
    const auto pixels = [](const Sprite& sprite) {
        const Picture page = PackedPicture(sprite.texture->resource).ReadWhole();
        const Vec2i low = glm::round(sprite.uv.min * Vec2(page.size)),
                    high = glm::round(sprite.uv.Max() * Vec2(page.size));
        std::vector<Color> inside;
        for (int y = low.y; y < high.y; ++y)
            for (int x = low.x; x < high.x; ++x) inside.push_back(page.At({x, y}));
        return std::pair{inside, high - low};
    };
    // The lit side of the arrow, left of the mark's middle.
    const auto [mark, markSize] = pixels(*Sprite::Find("ui/badge_up"));
    const Color green = mark[markSize.y / 2 * markSize.x + markSize.x * 2 / 5];
    ASSERT_GT(green.g, green.r + 0.2f);
    const auto [icon, iconSize] = pixels(*Sprite::Find("ui/ico_merge"));
    const auto isGreen = [&](const Color& c) {
        return c.a > 0.9f && std::abs(c.r - green.r) < 0.08f && std::abs(c.g - green.g) < 0.08f &&
               std::abs(c.b - green.b) < 0.08f;
    };
    EXPECT_LT(std::ranges::count_if(icon, isGreen), static_cast<long>(icon.size() / 200));
}

}  // namespace
}  // namespace loam
