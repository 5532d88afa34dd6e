#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "RenderScene.h"
#include "engine/platform/Display.h"
#include "engine/render/BuildAhead.h"

namespace loam {
namespace {

// What the process has allocated, in bytes, where the allocator tells: the sanitizers' own tells nothing.
std::optional<size_t> HeapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    if (const size_t bytes = info.uordblks + info.hblkhd; bytes > 0) return bytes;
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

class BuildingAhead : public RenderScene {
protected:
    // Draws frames as the game does, until all is built; false if that takes longer than a player would wait.
    static bool DrawUntilBuilt() {
        for (int frame = 0; frame < 3000 && !BuildAhead::Current().isDone; ++frame) GetDisplay().Draw();
        GetDisplay().Finish();
        return BuildAhead::Current().isDone;
    }
    static void Draw() {
        GetDisplay().Draw();
        GetDisplay().Finish();
    }

    // Text is white where the texture's bytes say; a side that is no power of two is a kind that the text never has.
    const Texture m_OddCoverage{.size = {6, 6}, .pixels = std::vector<std::uint8_t>(36, 255)};
    const Sprite m_Odd{.texture = &m_OddCoverage, .uv = {{0, 0}, {1, 1}}, .size = {6, 6}, .pixelsPerUnit = 6};
};

// Once all is built, what the game draws with its materials, whether plain, on an atlas's page, as text or blended in
// any way, needs the driver to compile nothing more; a kind of texture that nothing of the game has is counted.
TEST_F(BuildingAhead, WhatTheMaterialsDrawIsBuiltOverTheFramesAndAnythingElseIsCounted) {
    Draw();
    BuildAhead::Request();
    EXPECT_FALSE(BuildAhead::Current().isDone);
    ASSERT_TRUE(DrawUntilBuilt());
    EXPECT_GE(BuildAhead::Current().doneAt, BuildAhead::Current().requestedAt);

    Add(R"(<Object pos="-2 0 0"><SpriteRenderer/></Object>)");
    Add(R"(<Object pos="0 0 0"><SpriteRenderer material="Additive"/></Object>)");
    Add(R"(<Object pos="2 0 0"><SpriteRenderer material="Opaque" color="#ffffff80"/></Object>)");
    Add(R"(<Object pos="0 2 0"><SpriteRenderer material="Chara"/></Object>)")
        .Get<SpriteRenderer>()
        ->SetSprite(&m_Corner);
    // With a value that its plain look needs at the default, it paints with its full shader.
    Add(R"(<Object pos="-2 2 0"><SpriteRenderer material="Chara"/></Object>)")
        .Get<SpriteRenderer>()
        ->GetMaterial()
        .SetColor("_OutlineColor", Color::FromBytes(255, 0, 0));
    Add(R"(<Object pos="0 -2 0"><SpriteRenderer material="WorldAdditive"/></Object>)")
        .Get<SpriteRenderer>()
        ->SetSprite(&m_Corner);
    Draw();
    EXPECT_EQ(BuildAhead::Current().lateStates, 0);

    Add(R"(<Object pos="2 2 0"><SpriteRenderer/></Object>)").Get<SpriteRenderer>()->SetSprite(&m_Odd);
    Draw();
    EXPECT_EQ(BuildAhead::Current().lateStates, 1);
}

// The driver's compiler holds megabytes of its own. Once frames go by without a compile, it lets go of them.
TEST_F(BuildingAhead, TheCompilerLetsGoOfItsMemoryOnceFramesGoByWithoutACompile) {
    if (!HeapInUse()) GTEST_SKIP() << "the allocator does not tell what it holds";
    // A shader that no other test has, so that the next frame compiles.
    Resources::Overlay("Shaders/Fresh", R"(#include "Common"
        VARYING vec4 v_Color;
        #ifdef VERTEX
        void main() {
            gl_Position = Project(a_Position);
            v_Color = Tint();
        }
        #else
        void main() { o_Color = v_Color.bgra; }
        #endif)");
    Resources::Overlay("Materials/Fresh", R"(<Material shader="Fresh"/>)");
    Add(R"(<Object><SpriteRenderer material="Fresh"/></Object>)");
    Draw();
    const size_t compiled = *HeapInUse();
    for (int frame = 0; frame < 40; ++frame) Draw();
    EXPECT_LT(static_cast<double>(*HeapInUse()), static_cast<double>(compiled) - 1e6);
}

}  // namespace
}  // namespace loam
