/*
 * Plays scripted tours once for each pass, a pairing of language and screen size, and sums up what
 * was found. Each pass runs in a forked process and hands its results back only through two text
 * files, one of findings and one of field figures. The parent waits for all the processes, then
 * reads those files, prints each finding and adds up the totals. Any kind of finding other than
 * the pictures, the damage numbers and the smallest text makes the run fail. The file also adds
 * the script command that takes a settled picture.
 */
#include "Gallery.h"

#include <optional>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../FieldReading.h"
#include "../Lessons.h"
#include "../Nodes.h"
#include "../Script.h"
#include "../TemporaryFolder.h"
#include "../bench/Numbers.h"
#include "ContactSheet.h"
#include "Inspector.h"
#include "engine/resources/Files.h"

namespace loam::playtest {
namespace {

namespace fs = std::filesystem;

struct Pass {
    std::string name, locale;
    Vec2i screenSize{720, 1280};
};

const Pass AllPasses[] = {{"en", "en"},
                          {"ja", "ja"},
                          {"zh-CN", "zh-CN"},
                          {"zh-TW", "zh-TW"},
                          {"es", "es"},
                          {"tall", "en", {720, 1680}},
                          {"wide", "en", {960, 1280}}};

std::vector<Pass> ChosenPasses(const GalleryOptions& options) {
    if (options.passes.empty()) return {std::begin(AllPasses), std::end(AllPasses)};
    std::vector<Pass> passes;
    for (const std::string& name : options.passes) {
        const Pass* pass = std::ranges::find(AllPasses, name, &Pass::name);
        // An unknown name fails here, before any process has started.
        if (pass == std::end(AllPasses)) throw Failure("there is no pass " + name);
        passes.push_back(*pass);
    }
    return passes;
}

std::vector<std::string> ChosenTours(const GalleryOptions& options) {
    if (!options.tours.empty()) return options.tours;
    std::vector<std::string> tours;
    for (const fs::path& file : fs::directory_iterator(options.scriptFolder))
        if (file.extension() == ".play") tours.push_back(file.stem());
    if (tours.empty()) throw Failure("there are no tours in " + options.scriptFolder);
    // A folder is listed in no particular order, so sorting keeps the tours in the same order from
    // run to run.
    std::ranges::sort(tours);
    return tours;
}

// The damage numbers of a pass's battles, drawn and drawn over another, as the last line of its findings.
constexpr std::string_view NumbersFinding = "numbers_drawn";

fs::path FindingsFile(const GalleryOptions& options, const Pass& pass) {
    return fs::path(options.folder) / pass.name / "findings.txt";
}

// What the pictures of battles showed of the figures.
fs::path FieldFile(const GalleryOptions& options, const Pass& pass) {
    return fs::path(options.folder) / pass.name / "field.txt";
}

// Each tour begins as a fresh install.
void PlayTour(const GalleryOptions& options, const Pass& pass, const std::string& tour, Inspector& inspector,
              NumberOverlap& numbers, FieldReading& field) {
    const TemporaryFolder data;
    const std::string folder = fs::path(options.folder) / pass.name / tour;
    ContactSheet sheet;
    // The callbacks set below refer to the locals of this function and to the inspector, so these
    // must live as long as the driver runs. The sheet is declared before the driver and so
    // outlives it.
    Driver driver(
        {.dataFolder = data.path, .pictureFolder = folder, .locale = pass.locale, .screenSize = pass.screenSize});
    driver.checkFrame = LessonCover;
    driver.onStart = [&] { inspector.Listen(); };
    driver.onPress = [&] { inspector.ReadLabels(); };
    driver.runFrame = [&](Engine& engine, float seconds) {
        engine.Step(seconds);
        numbers.Sample();
    };
    driver.onPicture = [&](const Picture& picture) {
        inspector.ReadLabels();
        inspector.MeasureLabels();
        inspector.ReadNames();
        inspector.SeparateLabels();
        inspector.NotePopups();
        inspector.Note("pictures", fmt::format("{} {}", tour, driver.Pictures()));
        field.Sample(fmt::format("{}/{}/{}", pass.name, tour, driver.Pictures()));
        sheet.Add(picture);
    };
    try {
        RunScript(driver, fs::path(options.scriptFolder) / (tour + ".play"));
        driver.Stop();
    } catch (const Failure& failure) {
        // A broken tour becomes a finding and the pass goes on with the next one. Only Failure is
        // caught here; any other exception ends the whole pass.
        inspector.Note("broken_tours", failure.what());
        // The failure's picture needs a running game, and an error while taking it must not hide
        // the first one.
        if (driver.IsRunning()) Guarded([&] { driver.Screenshot("failure"); });
    }
    // The sheet lies beside the tour's folder, under the same name. Compose needs at least one
    // picture, and a tour that broke early may have none.
    if (!sheet.IsEmpty()) Files::WriteAtomically(folder + ".png", sheet.Compose().ToPng());
}

// The body of a process: one Engine and one Display can exist at a time.
[[noreturn]] void PlayPass(const GalleryOptions& options, const Pass& pass, const std::vector<std::string>& tours) {
    try {
        Inspector inspector;
        NumberOverlap numbers;
        FieldReading field;
        for (const std::string& tour : tours) PlayTour(options, pass, tour, inspector, numbers, field);
        // A chosen few tours cannot be expected to show every popup, so this is asked only of the
        // full set.
        if (options.tours.empty()) inspector.NoteUnseenPopups();
        Files::WriteAtomically(FieldFile(options, pass), field.ToText());
        // Written last, so that the file exists only if the pass came to its end. The eight
        // numbers after the name are read back by position in RunGallery, so both places must keep
        // the same order.
        Files::WriteAtomically(
            FindingsFile(options, pass),
            inspector.Findings() + fmt::format("{} {} {} {} {} {} {} {} {}\n", NumbersFinding, numbers.Drawn(),
                                               numbers.Overlapping(), numbers.OnFaces(), numbers.Begun(), numbers.Far(),
                                               numbers.Halfway(), numbers.FarHalfway(), numbers.Cut()));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", pass.name, error.what());
    }
    // _Exit neither flushes the output streams nor runs the destructors of statics that the child
    // has copied from its parent, so the flush is done by hand. The status is 0 even after an
    // error, which the parent notices by the absent findings file.
    std::fflush(nullptr);
    std::_Exit(0);
}

void PlayPasses(const GalleryOptions& options, const std::vector<Pass>& passes) {
    const std::vector<std::string> tours = ChosenTours(options);
    int running = 0;
    for (const Pass& pass : passes) {
        // Findings left from an earlier run would otherwise pass for those of a process that died.
        fs::remove(FindingsFile(options, pass));
        // With as many processes running as allowed, waits for any one of them to end before the
        // next begins.
        if (running == options.jobs && ::wait(nullptr) > 0) --running;
        const pid_t child = ::fork();
        if (child < 0) throw Failure("cannot start a process");
        // PlayPass does not return, so the child never goes on with the loop and starts no
        // processes of its own.
        if (child == 0) PlayPass(options, pass, tours);
        ++running;
    }
    while (running > 0 && ::wait(nullptr) > 0) --running;
}

// Waits until the screen has settled.
void Exhibit(const Line& line) {
    // Without a node there is nothing to wait for but the pause, 0.6 seconds unless the script
    // gives its own.
    if (line.Has(1)) line.driver.WaitOut([&] { return TapObstacle(line.Word(1)); }, 3 * Patience);
    line.driver.Wait(line.Number(2, 0.6f));
    line.driver.Screenshot(line.Word(0));
}

const Command commands[] = {
    {"exhibit NAME [NODE] [SECONDS]", "a shot, taken a moment after NODE can be tapped", Exhibit},
};
// Registers the command while the program's statics are set up, before a script can ask for it.
const bool registered = Register(commands);

}  // namespace

int RunGallery(const GalleryOptions& options) {
    const std::vector<Pass> passes = ChosenPasses(options);
    PlayPasses(options, passes);

    NameMap<int> counts;
    bool hasPassed = true;
    std::optional<float> smallestPx;
    std::string smallestLabel;
    NumberOverlap numbers;
    FieldReading field;
    for (const Pass& pass : passes) {
        const std::string figures = Files::Read(FieldFile(options, pass)).value_or("");
        // The same text goes into two readings: one for this pass's own line and one for the total
        // at the end.
        FieldReading own;
        own.Merge(figures);
        field.Merge(figures);
        fmt::print("{} field: {}\n", pass.name, own.Figures());
        // An absent file is replaced by a line in the form of a finding, which the loop below then
        // prints and counts as a failure like any other.
        const std::string findings =
            Files::Read(FindingsFile(options, pass)).value_or("broken_tours the pass did not come to its end");
        for (const std::string_view finding : Split(findings, "\n")) {
            const std::vector<std::string_view> words = Split(finding);
            const std::string kind(words.at(0));
            if (kind == NumbersFinding) {
                const auto count = [&](size_t at) { return std::stoi(std::string(words.at(at))); };
                numbers.Add(count(1), count(2), count(3), count(4), count(5), count(6), count(7), count(8));
                continue;
            }
            if (kind == "smallest_text_px") {
                const float px = std::stof(std::string(words.at(1)));
                if (!smallestPx || px < *smallestPx) {
                    smallestPx = px;
                    // Skips the kind and the number to reach the label. In "smallest_text_px 9.5
                    // Title" the kind has 16 letters, so the search from 17 finds the space after
                    // 9.5 and leaves "Title".
                    smallestLabel =
                        fmt::format("{}: {}", pass.name, finding.substr(finding.find(' ', kind.size() + 1) + 1));
                }
                continue;
            }
            ++counts[kind];
            // A picture taken is counted but is no fault. Whatever gets past this line is printed
            // and fails the run.
            if (kind == "pictures") continue;
            fmt::print("{}: {}\n", pass.name, finding);
            hasPassed = false;
        }
    }
    if (smallestPx) fmt::print("smallest text: {}\n", smallestLabel);
    fmt::print("result={}", hasPassed ? "passed" : "failed");
    for (const char* kind : {"pictures", "overflow", "small_text", "broken_name", "text_overlap", "missing_text",
                             "missing_glyph", "missing_sprite", "unseen_popups", "broken_tours"})
        fmt::print(" {}={}", kind, counts[kind]);
    fmt::print(
        " numbers_overlap_pct={:.1f} numbers_on_faces_pct={:.1f} numbers_far_pct={:.1f} numbers_far_halfway_pct={:.1f}"
        " numbers_cut_pct={:.1f}",
        numbers.Percent(), numbers.OnFacesPercent(), numbers.FarPercent(), numbers.FarHalfwayPercent(),
        numbers.CutPercent());
    fmt::print(" smallest_text_px={} {}\n", smallestPx ? fmt::format("{:.1f}", *smallestPx) : "none", field.Figures());
    return hasPassed ? 0 : 1;
}

}  // namespace loam::playtest
