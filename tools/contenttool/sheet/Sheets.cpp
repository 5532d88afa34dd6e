/*
 * Runs an engine on a packed resource folder and paints what is in it: a sheet of sprites for each
 * folder, a sheet of animation frames for each rig, and the rigs that can idle together on one
 * page, in colours and as silhouettes. StampsOf connects the two sides, turning the current pose
 * of a live figure into stamps that a Sheet can keep after the figure has moved on. Errors that
 * the engine reports are held back until the pictures are written.
 */
#include "Sheets.h"

#include <fmt/core.h>
#include <glm/gtx/transform.hpp>

#include "Sheet.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"

namespace loam {
namespace {

namespace fs = std::filesystem;

// Light and dark drawings both show on the grey.
constexpr Color Grey = Color::FromBytes(140, 156, 164), Parchment = Color::FromBytes(241, 223, 184);
constexpr int SheetWidth = 1800, CastWidth = 1000, FramesPerStrip = 9;
constexpr float StripPixelsPerUnit = 72, CastPixelsPerUnit = 68;

Mat4 Scaling(float factor) {
    return glm::scale(Vec3(factor));
}

// The figure as it stands, in paint order.
std::vector<Stamp> StampsOf(const Object& figure, float pixelsPerUnit) {
    auto renderers = figure.GetAllInChildren<SpriteRenderer>();
    // The sort is stable, so renderers of equal order stay in the sequence in which they were
    // found.
    std::ranges::stable_sort(renderers, {}, &Renderer::Order);
    std::vector<Stamp> stamps;
    // Skips what is wholly transparent, such as a rig's hidden bones until a clip shows them.
    for (const SpriteRenderer* renderer : renderers)
        if (const float alpha = renderer->GetColor().a; alpha > 0)
            stamps.push_back(
                {renderer->GetSprite(), Scaling(pixelsPerUnit) * renderer->GetObject().LocalToWorld(), alpha});
    return stamps;
}

int WriteSpriteSheets(const fs::path& output) {
    NameMap<Sheet> sheets;
    for (const Sprite* sprite : Sprite::InFolder("")) {
        // For a name without a slash, the folder is the whole name, and `slash + 1` wraps round to
        // 0, so the caption is the whole name too.
        const size_t slash = sprite->name.find('/');
        const std::string folder = sprite->name.substr(0, slash);
        const bool isLarge = folder == "sky" || folder == "scenery";
        // Scaling by the sprite's own pixelsPerUnit shows it at its native size; the large ones
        // are cut to 0.4 of that.
        const std::vector<Stamp> stamps{{sprite, Scaling(sprite->pixelsPerUnit * (isLarge ? 0.4f : 1))}};
        Sheet& sheet = sheets.try_emplace(folder, SheetWidth, Grey).first->second;
        sheet.Add(sprite->name.substr(slash + 1), stamps, BoundsOf(stamps));
    }
    for (auto& [folder, sheet] : sheets) sheet.Write(output / fmt::format("sprites_{}.png", folder));
    return static_cast<int>(sheets.size());
}

// A row of frames for each state. They share their bounds, so that the movement shows.
Sheet ClipSheet(Engine& engine, Object& figure) {
    // A large figure shrinks until its falls and lunges fit a row.
    const float room = 0.5f * SheetWidth / FramesPerStrip;
    // The room is 0.5 * 1800 / 9 = 100 pixels, so a figure 2 units wide is drawn at 50 pixels per
    // unit, and a narrow one at no more than 72.
    const float pixelsPerUnit = std::min(StripPixelsPerUnit, room / BoundsOf(StampsOf(figure, 1)).size.x);
    Sheet sheet(SheetWidth, Grey);
    Animator& animator = *figure.Get<Animator>();
    for (const std::string& state : animator.States()) {
        const auto progress = [](size_t frame) { return static_cast<float>(frame) / (FramesPerStrip - 1); };
        std::vector<std::vector<Stamp>> frames;
        std::vector<Stamp> all;
        // Nine frames run from progress 0 to 1 in steps of 1/8, so both ends of the clip are
        // shown.
        while (frames.size() < FramesPerStrip) {
            animator.Play(state, progress(frames.size()));
            // The pose is read only after the engine has stepped, and a step of zero adds no time
            // to the chosen progress.
            engine.Step(0);
            std::ranges::copy(frames.emplace_back(StampsOf(figure, pixelsPerUnit)), std::back_inserter(all));
        }
        // A second loop, because the shared bounds need the stamps of all the frames.
        for (size_t i = 0; i < frames.size(); ++i)
            sheet.Add(fmt::format("{} {:.2f}", state, progress(i) * animator.Length(state)), frames[i], BoundsOf(all));
        sheet.EndRow();
    }
    return sheet;
}

}  // namespace

int WriteSheets(const fs::path& resources, const fs::path& output) {
    fs::create_directories(output);
    std::string error;
    // The callback writes to `error`, which is declared first so that it outlives the engine. A
    // later message replaces an earlier one.
    Engine engine({.resourceFolder = resources, .onError = [&](std::string_view message) { error = message; }});
    int count = WriteSpriteSheets(output);

    // The keepers come before their foes.
    std::vector<std::string> rigs = Resources::List("Rigs");
    std::ranges::stable_partition(rigs, [](const std::string& rig) { return rig.starts_with("Rigs/gu"); });
    // The last partition decides the front: "Rigs/hero" first, then "Rigs/gu", then the rest, each
    // group in its former order.
    std::ranges::stable_partition(rigs, [](const std::string& rig) { return rig.starts_with("Rigs/hero"); });
    Sheet cast(CastWidth, Parchment);
    for (const std::string& rig : rigs) {
        Object& figure = Templates::Find(rig)->Clone();
        // Taken before ClipSheet, which plays every state and leaves the figure in the last pose.
        const std::vector<Stamp> stamps = StampsOf(figure, CastPixelsPerUnit);
        if (figure.Get<Animator>()->HasState("Idle")) cast.Add(figure.Name(), stamps, BoundsOf(stamps));
        ClipSheet(engine, figure).Write(output / fmt::format("clips_{}.png", figure.Name()));
        figure.Destroy();
        ++count;
    }
    cast.Write(output / "cast.png");
    cast.Write(output / "silhouettes.png", Sheet::Style::Silhouettes);
    // Thrown only now, so the pictures are there to look at even when the command fails.
    if (!error.empty()) throw ContentError(error);
    // Adds the cast and the silhouettes: 5 sprite folders and 10 rigs make 17 pictures.
    return count + 2;
}

}  // namespace loam
