/*
 * Checks meshes at two levels. Some tests put renderers into a scene, render it and read single
 * pixels or the number of draw calls; others fill a DrawList directly and look at its vertices,
 * indices and batches. Shaders and materials made up for a test are laid over the resources before
 * an object names them, and a mesh has to be set before the render that should show it. A DrawList
 * is begun with a view before anything is added.
 */
#include <set>

#include "RenderScene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

using MeshDrawing = RenderScene;
using testing::ElementsAre;
using testing::HasSubstr;

// The corners run bottom left, bottom right, top left, top right, and the two triangles share the
// diagonal from 1 to 2. The side is twice half, so Square(3, 2) is 6 wide and lies at z = 2.
Mesh Square(float half, float z = 0) {
    return {.vertices = {{-half, -half, z}, {half, -half, z}, {-half, half, z}, {half, half, z}},
            .triangles = {0, 1, 2, 2, 1, 3}};
}

TEST_F(MeshDrawing, AShaderGetsAllUVChannelsItsOwnValuesAndTheGlobals) {
    Resources::Overlay("Shaders/Probe", R"(#include "Common"
        VARYING vec4 v_Color;
        #ifdef VERTEX
        uniform float _Own, _Global;
        void main() {
            gl_Position = Project(a_Position);
            v_Color = vec4(a_UV1.x + a_UV2.y, a_UV3.x * _Own, _Global, 1.0);
        }
        #else
        void main() { o_Color = v_Color; }
        #endif)");
    Resources::Overlay("Materials/Probe", R"(<Material shader="Probe"><value name="_Own" value="1"/></Material>)");
    ShaderGlobals::Set("_Global", 0.2f);
    Mesh mesh = Square(1);
    // Channel 0 stays empty, as the shader does not read it. The others give red 0.25 + 0.5 =
    // 0.75, or bf, and green 1 * _Own; the global 0.2 gives blue 33.
    mesh.uvs = {{{}, {4, Vec2(0.25f, 0)}, {4, Vec2(0, 0.5f)}, {4, Vec2(1, 0)}}};

    Add(R"(<Object pos="0 3"><SpriteRenderer/></Object>)");
    auto& left = *Add(R"(<Object pos="-2 0"><MeshRenderer material="Probe"/></Object>)").Get<MeshRenderer>();
    auto& right = *Add(R"(<Object pos="2 0"><MeshRenderer material="Probe"/></Object>)").Get<MeshRenderer>();
    left.SetMesh(mesh);
    right.SetMesh(mesh);
    Render();
    // One call for the sprite and one for both meshes, which still share a material with equal
    // values.
    EXPECT_EQ(DrawCalls(), 2);

    // The value changes for the right mesh alone: its green falls to 0.5, or 80, while the left
    // keeps ff. Different values cannot share a call, hence the third.
    right.GetMaterial().SetFloat("_Own", 0.5f);
    Render("private");
    EXPECT_THAT(At(-2, 0), IsColor("#bfff33"));
    EXPECT_THAT(At(2, 0), IsColor("#bf8033"));
    EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(MeshDrawing, AMeshShownSmallComesFromTheCopyThatSuitsItAsAWhole) {
    // A sliver that alone would take the quarter-size copy, then a square shown at about the picture's size.
    Mesh mesh = Square(1.2f);
    // The sliver goes in front, so the square's corners move up by three and its triangles 0, 1, 2
    // and 2, 1, 3 become 3, 4, 5 and 5, 4, 6.
    mesh.vertices.insert(mesh.vertices.begin(), {{-0.01f, -0.01f, 0}, {0.01f, -0.01f, 0}, {-0.01f, 0.01f, 0}});
    mesh.triangles = {0, 1, 2, 3, 4, 5, 5, 4, 6};
    // The first three belong to the sliver, which squeezes half the picture's width into 0.02
    // units; the square spreads the full width over 2.4. A choice made from the first triangle
    // would therefore go wrong.
    mesh.uvs[0] = {{0, 1 / 3.f}, {0.5f, 1 / 3.f}, {0, 2 / 3.f}, {0, 1 / 3.f}, {1, 1 / 3.f}, {0, 1}, {1, 1}};
    mesh.texture = &MipmappedPage();
    Add("<Object><MeshRenderer/></Object>").Get<MeshRenderer>()->SetMesh(mesh);
    Render();
    EXPECT_THAT(At(0.6f, 0.6f), IsColor("#ff0000"));
}

TEST_F(MeshDrawing, DepthHidesFarTrianglesThatComeLater) {
    Resources::Overlay("Materials/Solid", R"(<Material blend="Opaque" depth="true"/>)");
    m_Camera->SetOrthographic(false);
    Add(R"(<Object><MeshRenderer material="Solid" color="#00ff00"/></Object>)").Get<MeshRenderer>()->SetMesh(Square(1));
    // This square is farther away but added later, so without the depth test it would paint over
    // the green one.
    Add(R"(<Object><MeshRenderer material="Solid" color="#ff0000"/></Object>)")
        .Get<MeshRenderer>()
        ->SetMesh(Square(3, 2));
    // The sprite lies behind the green square and its material is not the one with depth, so it is
    // expected to show on top by its order.
    Add(R"(<Object pos="0 -0.7 1"><SpriteRenderer order="1"/></Object>)");
    Render();
    EXPECT_THAT(At(0, 0.5f), IsColor("#00ff00"));
    EXPECT_THAT(At(2, 0, 2), IsColor("#ff0000"));
    EXPECT_THAT(At(0, -0.7f, 1), IsColor("#ffffff"));
}

TEST_F(MeshDrawing, VerticesFollowTheirBonesByWeight) {
    Object& plant = Add(R"(<Object pos="-1 0"><SkinnedMeshRenderer/><Object name="tip" pos="0 1"/></Object>)");
    Mesh mesh = Square(1);
    // The two lower corners follow the plant alone, and the two upper ones follow plant and tip by
    // half each.
    const BoneWeight foot{{0}, {1}}, shared{{0, 1}, {0.5f, 0.5f}};
    mesh.boneWeights = {foot, foot, shared, shared};
    mesh.bindPoses = {Mat4(1), Mat4(1)};
    // Column 3 of the matrix holds the translation. It takes the tip's resting height of 1 away,
    // so that a vertex is measured from the tip before the tip's own place is applied.
    mesh.bindPoses[1][3].y = -1;
    auto& renderer = *plant.Get<SkinnedMeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetBones({&plant, plant.Find("tip")});

    // For the upper corners the plant gives height 1 and the tip 1 - 1 + 5 = 5, so by halves they
    // land at 3, between the points read at 2.9 and 3.1. The lower edge stays at -1.
    plant.Find("tip")->SetLocalPosition({0, 5, 0});
    Render();
    EXPECT_THAT(At(-1.9f, 2.9f), IsColor("#ffffff"));
    EXPECT_THAT(At(-1.9f, 3.1f), IsColor("#000000"));
    EXPECT_THAT(At(-1.9f, -0.9f), IsColor("#ffffff"));

    // The renderer was given pointers to its bones and must cope when one goes: the upper edge is
    // expected back at 1.
    plant.Find("tip")->Destroy();
    Render("rest");
    EXPECT_THAT(At(-1.9f, 0.9f), IsColor("#ffffff"));
    EXPECT_THAT(At(-1.9f, 1.1f), IsColor("#000000"));
}

TEST_F(MeshDrawing, FaultyMeshesAndShadersAreReportedNotPainted) {
    Resources::Overlay("Shaders/Broken", "nonsense");
    Resources::Overlay("Materials/Broken", R"(<Material shader="Broken"/>)");
    auto& renderer = *Add(R"(<Object><MeshRenderer material="Broken"/></Object>)").Get<MeshRenderer>();
    Mesh mesh = Square(1);
    renderer.SetMesh(mesh);
    // Four vertices allow indices 0 to 3, so 4 is the first that must be refused, before it can
    // reach past the end.
    mesh.triangles.back() = 4;
    EXPECT_THROW(renderer.SetMesh(mesh), std::invalid_argument);
    EXPECT_THROW(Material::Parse("Missing"), ContentError);

    // The shader's fault shows up when it is drawn, not when the mesh is set. Two renders must
    // give one error, so that a broken shader does not fill the log frame after frame.
    Render();
    Render();
    EXPECT_THAT(At(0, 0), IsColor("#000000"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Shaders/Broken")));
}

TEST_F(MeshDrawing, AListKeepsTheTrianglesThatMayShowAndCutsThemAtTheClip) {
    // A long strip of loose triangles across a view from -1 to 1, like a ground that reaches far beyond the picture.
    std::vector<Corner> corners;
    std::vector<std::uint16_t> indices, expected;
    std::vector<std::array<std::uint32_t, 3>> inside;
    for (int i = 0; i < 400; ++i) {
        const float x = -20 + 0.1f * static_cast<float>(i);
        const std::array<float, 3> xs{x, x + 0.3f, x};
        for (size_t k = 0; k < xs.size(); ++k) {
            indices.push_back(static_cast<std::uint16_t>(corners.size()));
            corners.push_back({{xs[k], k == 2 ? 0.5f : -0.5f, 0}, {}, Color{}});
        }
        // A triangle may be dropped when all three corners lie beyond the same side. The
        // comparison is strict, so one that just touches the side still counts as showing.
        const bool isLeft = std::ranges::all_of(xs, [](float at) { return at < -1; });
        const bool isRight = std::ranges::all_of(xs, [](float at) { return at > 1; });
        if (!isLeft && !isRight) expected.insert(expected.end(), indices.end() - 3, indices.end());
        if (std::ranges::all_of(xs, [](float at) { return std::abs(at) <= 1; }))
            inside.push_back({indices.end()[-3], indices.end()[-2], indices.end()[-1]});
    }
    DrawList list;
    list.Begin(View::Flat({{-1, -2}, {2, 4}}));
    // The list is empty before this, so a kept triangle can be looked for by the same three
    // numbers it has in the input.
    list.AddTriangles(Mat4(1), corners, indices);
    // Those inside are kept as they are, and those that cross a side of the view are cut at it, in whole pairs.
    for (const auto& triangle : inside) EXPECT_FALSE(std::ranges::search(list.Indices(), triangle).empty());
    EXPECT_GT(list.Indices().size(), 3 * inside.size());
    EXPECT_EQ(list.Indices().size() % 6, 0u);
    for (const std::uint32_t index : list.Indices())
        EXPECT_LE(std::abs(list.Vertices()[index].position.x), 1.f) << index;

    list.Begin(View::Flat({{-1, -2}, {2, 4}}));
    // A rectangle is a corner and a size, so this clip runs from -0.45 to 0.45 in x, narrower than
    // the view. The tolerance below allows for rounding at the cut.
    list.clip = Rect{{-0.45f, -1}, {0.9f, 2}};
    list.AddTriangles(Mat4(1), corners, indices);
    EXPECT_GT(list.Indices().size(), expected.size() / 3);
    for (const std::uint32_t index : list.Indices())
        EXPECT_LE(std::abs(list.Vertices()[index].position.x), 0.45f + 1e-5f) << index;
}

TEST_F(MeshDrawing, AnUprightQuadThatCrossesTheViewIsCutAsOneRectangleAndATurnedOneInPairs) {
    DrawList list;
    list.Begin(View::Flat({{-1, -1}, {2, 2}}));
    // Its right half lies beyond the view, and a strip along its top beyond the clip.
    list.clip = Rect{{-1, -1}, {2, 1.8f}};
    // The quad spans x from 0 to 2 and y from -0.5 to 1, and is cut to x = 1 and y = 0.8. Its UVs
    // must be cut in step: u ends at 0.5 and v at 1.3 / 1.5, or the picture would be squeezed into
    // what is left.
    list.AddQuad(Mat4(1), Rect{{0, -0.5f}, {2, 1.5f}}, Rect{{0, 0}, {1, 1}}, Color{1, 1, 1, 1});
    ASSERT_EQ(list.Indices().size(), 6u);
    EXPECT_EQ(std::set(list.Indices().begin(), list.Indices().end()).size(), 4u);
    for (const std::uint32_t index : list.Indices()) {
        const DrawList::Vertex& corner = list.Vertices()[index];
        EXPECT_LE(corner.position.x, 1.f);
        EXPECT_LE(corner.position.y, 0.8f + 1e-5f);
        EXPECT_NEAR(corner.uv.x, corner.position.x / 2, 1e-5f);
        EXPECT_NEAR(corner.uv.y, (corner.position.y + 0.5f) / 1.5f, 1e-5f);
    }

    list.Begin(View::Flat({{-1, -1}, {2, 2}}));
    // Turned, the quad no longer has its sides along the view's, so the cut leaves more than one
    // rectangle could hold.
    list.AddQuad(glm::rotate(Mat4(1), 0.3f, Vec3(0, 0, 1)), Rect{{0, -0.5f}, {2, 1}}, Rect{{0, 0}, {1, 1}},
                 Color{1, 1, 1, 1});
    EXPECT_GT(list.Indices().size(), 6u);
    EXPECT_EQ(list.Indices().size() % 6, 0u);
    for (const std::uint32_t index : list.Indices()) EXPECT_LE(list.Vertices()[index].position.x, 1.f);
}

TEST_F(MeshDrawing, ARememberedMeshComesOutAsItWouldBeAddedAnew) {
    // A grid that reaches beyond the view, so that some of it is dropped and some cut at the clip.
    std::vector<Corner> corners;
    std::vector<std::uint16_t> indices;
    constexpr int Row = 12;
    for (int i = 0; i < Row * Row; ++i) {
        // The points lie 0.25 apart from -1.5 to 1.25 on both axes, and opacity grows with x, so a
        // mixed-up corner shows in its colour as well.
        const Vec2 at = Vec2(i % Row, i / Row) * 0.25f - 1.5f;
        corners.push_back({{at, 0}, at, Color{1, 1, 1, 0.5f + at.x / 4}});
        // The last column and row begin no cell; a cell there would join the end of one row to the
        // start of the next or reach past the grid.
        if (i % Row == Row - 1 || i / Row == Row - 1) continue;
        for (const int step : {0, 1, Row, Row, 1, Row + 1}) indices.push_back(static_cast<std::uint16_t>(i + step));
    }
    // One frame's settings, with defaults for a plain frame. Each setting is held for several
    // frames below, so that the memo meets the change and then the repeats it can reuse. The
    // version changes along with the shift, because it is how the memo is told of new corners.
    struct Case {
        Mat4 toWorld{1};
        std::uint64_t version = 1;
        Vec2 shift{0};
        float opacity = 1;
        std::optional<Rect> clip;
        Rect view{{-1, -1}, {2, 2}};
    };
    Mat4 moved(1);
    moved[3] = Vec4(0.3f, -0.2f, 0, 1);
    const std::vector<Case> cases{{},
                                  {},
                                  {},
                                  {},
                                  {.toWorld = moved},
                                  {.toWorld = moved},
                                  {.toWorld = moved},
                                  {.version = 2, .shift = {0.1f, 0}},
                                  {.version = 2, .shift = {0.1f, 0}},
                                  {.version = 2, .shift = {0.1f, 0}},
                                  {.opacity = 0.5f},
                                  {.opacity = 0.5f},
                                  {.opacity = 0.5f},
                                  {.clip = Rect{{-0.4f, -1}, {0.8f, 2}}},
                                  {.clip = Rect{{-0.4f, -1}, {0.8f, 2}}},
                                  {.clip = Rect{{-0.4f, -1}, {0.8f, 2}}},
                                  {.view = {{0, 0}, {1, 1}}},
                                  {.view = {{0, 0}, {1, 1}}},
                                  {.view = {{0, 0}, {1, 1}}},
                                  {}};

    DrawList remembered, fresh;
    DrawList::Memo memo;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& now = cases[i];
        std::vector<Corner> shifted = corners;
        for (Corner& corner : shifted) corner.position += Vec3(now.shift, 0);
        // With extra UVs in the first frames, which are kept in step with the vertices and spare triangles the clip.
        std::vector<ExtraUVs> extraUVs;
        // Frames 0 to 6 have them. They go away at frame 7, just where the version changes from 1
        // to 2.
        if (i < 7)
            for (const Corner& corner : shifted) extraUVs.push_back({corner.uv, -corner.uv, Vec2(now.opacity)});
        for (DrawList* list : {&remembered, &fresh}) {
            list->Begin(View::Flat(now.view));
            // Something before the mesh, in some frames only, so that it does not always begin at the same vertex.
            if (i % 2) list->AddQuad(Mat4(1), {{0, 0}, {0.1f, 0.1f}}, {}, Color{});
            list->opacity = now.opacity;
            list->clip = now.clip;
        }
        remembered.AddTriangles(now.toWorld, shifted, indices, extraUVs, memo, now.version);
        fresh.AddTriangles(now.toWorld, shifted, indices, extraUVs);

        // The same triangles of the same corners, though the copy leaves out vertices that no triangle uses.
        ASSERT_EQ(remembered.Indices().size(), fresh.Indices().size()) << i;
        for (size_t k = 0; k < fresh.Indices().size(); ++k) {
            const std::uint32_t a = remembered.Indices()[k], b = fresh.Indices()[k];
            const DrawList::Vertex &mine = remembered.Vertices()[a], &theirs = fresh.Vertices()[b];
            // Exact equality is asked for, not nearness, since a reused mesh must not differ from
            // a fresh one even by rounding.
            EXPECT_TRUE(mine.position == theirs.position && mine.uv == theirs.uv && mine.color == theirs.color)
                << i << ", " << k;
            // The extra UVs may end before the vertices do. Both lists must agree on whether this
            // corner has any, or the comparison below could read past the end of one.
            ASSERT_EQ(a < remembered.VertexExtraUVs().size(), b < fresh.VertexExtraUVs().size()) << i << ", " << k;
            if (b < fresh.VertexExtraUVs().size()) {
                EXPECT_EQ(remembered.VertexExtraUVs()[a], fresh.VertexExtraUVs()[b]) << i << ", " << k;
            }
        }
        ASSERT_EQ(remembered.Batches().size(), fresh.Batches().size()) << i;
        // The mesh was added last, so the last batch is the one that holds it.
        EXPECT_EQ(remembered.Batches().back().blend, fresh.Batches().back().blend) << i;
        EXPECT_EQ(remembered.Batches().back().hasExtraUVs, fresh.Batches().back().hasExtraUVs) << i;
        EXPECT_EQ(remembered.Batches().back().indexCount, fresh.Batches().back().indexCount) << i;
    }
}

TEST_F(MeshDrawing, AMeshThatStaysTheSameForFramesStillFollowsItsChanges) {
    auto& renderer = *Add(R"(<Object pos="-1 0"><MeshRenderer/></Object>)").Get<MeshRenderer>();
    renderer.SetMesh(Square(0.5f));
    RenderUnchanged();
    EXPECT_THAT(At(-1.4f, 0), IsColor("#ffffff"));
    EXPECT_THAT(At(-1.9f, 0), IsColor("#000000"));

    // At x = -1 the first square covers -1.5 to -0.5, and these vertices cover -2 to 0, so the
    // point at -1.9 turns from black to white if the new ones are used.
    const std::vector<Vec3> wider{{-1, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}};
    renderer.SetVertices(wider);
    Render("wider");
    EXPECT_THAT(At(-1.9f, 0), IsColor("#ffffff"));
    ExpectColourAndMoveToShow(renderer, {-1.9f, 0}, {2, 0, 0});
}

TEST_F(MeshDrawing, EveryShippedMaterialCompiles) {
    // The names come with their folder, while Parse wants the part after the slash.
    const auto names = Resources::List("Materials");
    for (const std::string& name : names)
        Add("<Object><SpriteRenderer/></Object>")
            .Get<Renderer>()
            ->SetMaterial(Material::Parse(name.substr(name.find('/') + 1)));
    Render();
    // A material whose shader fails draws nothing, as with the broken one above, so the count
    // would fall short.
    EXPECT_EQ(DrawCalls(), std::ssize(names));
}

}  // namespace
}  // namespace loam
