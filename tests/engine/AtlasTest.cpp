#include <set>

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

}  // namespace
}  // namespace loam
