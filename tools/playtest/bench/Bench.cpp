#include "Bench.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>

#include "../FieldReading.h"
#include "../Script.h"
#include "../TemporaryFolder.h"
#include "Gauges.h"
#include "HeavyBattle.h"
#include "Numbers.h"
#include "ReferencePasses.h"
#include "database/core/DBModel.h"
#include "engine/platform/AudioDevice.h"
#include "engine/render/BuildAhead.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "framework/core/SceneLoader.h"
#include "framework/util/FileUtil.h"
#include "framework/util/FormatText.h"
#include "gamestate/models/CharacterModel.h"
#include "harness/ChildProcess.h"
#include "screens/common/GameData.h"

namespace loam::playtest {
namespace {

constexpr int RosterSize = 200, LargeRosterSize = 2000, Saves = 30, WarmUpTrips = 3;
// The party popup is opened so many times in a round, and so many rounds of either roster take turns; the frames at
// rest after each opening are timed too. A single opening takes a fifth of a second, over which the machine's other
// work sways it by a tenth and more, and what else the machine runs changes over the seconds that a round lasts.
constexpr int RosterOpenings = 3, RosterRounds = 3;
constexpr float RestSeconds = 1;
// The yardstick needs the driver idle, so the game's picture is finished after a frame has been timed, and the
// yardstick is taken then. The frame after it is not timed, since it finds nothing left to wait for.
constexpr int YardstickEvery = 4;
// Where speed is not measured a few pictures are enough to keep the textures in use.
constexpr int NowAndThen = 30;
// The frames of the heavy battle in which the figures on the screen are read.
constexpr int FieldSampleEvery = 20;
// A screen at rest is timed after its last animation has ended and its still scenery has settled, for this long.
const std::string Settle = "wait 2", TimeAtRest = "wait 6";

const std::string PassTitle = R"(
    wait-until scene == Home 30
    wait-for pnlTitle/pnlTapToPlay
    tap pnlTitle
    wait-ready btnStartMission)";
const std::string TourHome = R"(
    tap btnTabShop
    wait 1
    tap btnTabTalent
    wait 1
    tap btnTabCamp
    tap pnlCampTab/btnParty
    wait 1
    tap partyPopup/btnClose
    tap btnTabMission
    tap btnQuest
    tap questPopup/btnClose)";
// The opening deal's merges may fill the skill gauge before the first move; the offer is answered as a player would.
const std::string March = R"(
    tap btnStartMission
    wait-ready areaStagePopup/btnClose
    tap stage:open
    tap partySelectPopup/btnDecide
    wait-for conditionPopup/pnlTap 30
    tap conditionPopup/pnlClickable
    play-for 0)";
const std::string Pause = R"(
    tap btnPause)";
const std::string Leave = R"(
    tap btnExit
    tap confirmPopup/btnYes
    tap failedPopup/btnEarn
    wait-until scene == Home)";
const std::string Retreat = Pause + Leave;

// From the unloading of one scene until the next is ready.
bool IsLoading() {
    return SceneLoader::ExistInstance() && SceneLoader::Instance().IsSwitching() &&
           !SceneLoader::Instance().ActivePresenter();
}

class Bench {
    struct PopupCost {
        double openMs, restCpuMs;
    };

public:
    explicit Bench(Driver::Surroundings surroundings) : m_Driver(std::move(surroundings)) {
        m_Driver.runFrame = std::bind_front(&Bench::RunFrame, this);
    }

    int Run(int trips) {
        MeasureStart();
        GoHomeWithFullRoster();
        MeasureSave();
        MeasureHomeAtRest();
        MeasureHeavyBattle();
        MeasurePausedBattle();
        MeasureTrips(trips);
        MeasureSimulation();

        Report("scene_load_ms", LongestLoad());
        // The large roster comes last and is left out of the peak, which it would only raise.
        Report("peak_rss_mb", PeakResidentMb());
        MeasureRosters();
        // Its own figures follow ours.
        m_Figures += ' ' + RunColdChild();
        Report("load", MachineLoad(), 1);
        const auto& pools = m_Driver.PoolsRunShort();
        Report("pools_run_short", static_cast<double>(pools.size()));
        fmt::print("{}\n", m_Figures);
        if (pools.empty()) return 0;
        fmt::print(stderr, "{}\n", DescribePoolShortfalls(pools));
        return 1;
    }

    // A start with the shader cache empty, from the start to the home screen and once into a stage and back.
    std::string RunSceneSwitches() {
        MeasureStart();
        const BuildAhead::Progress building = GoHome();
        FillRoster();
        Play(March + "\nplay-for 3" + Retreat);
        m_Figures.clear();
        Report("cold_scene_load_ms", LongestLoad());
        Report("build_ahead_ms", building.isDone ? (building.doneAt - building.requestedAt) * 1e3 : -1);
        // The later starts find all built, and count what they draw anew.
        Report("late_builds", building.lateStates + BuildAhead::Current().lateStates);
        return m_Figures;
    }

private:
    struct FrameTime {
        // The third is the processor time of the game's thread, which leaves out its waits for the rasteriser; the
        // last that of cpuMs alone, which leaves out too the time that the machine's other work took from the game.
        double wholeMs, cpuMs, threadMs, gameThreadMs;
    };
    using Watcher = std::function<void(const FrameTime&)>;

    double LongestLoad() const {
        double longest = 0;
        for (const auto& [scene, loads] : m_Loads) {
            fmt::print("{} loads in {:.0f} ms, at worst in {:.0f}\n", scene, loads.Median(), loads.Max());
            longest = std::max(longest, loads.Max());
        }
        return longest;
    }

    // Runs RunSceneSwitches in a new process of this program whose shader cache is a new, empty folder, as on a
    // machine where the game has never run. Gives its figures, and passes on what else it said. A child that fails is
    // named with how it ended and the last of what it wrote.
    std::string RunColdChild() {
        const TemporaryFolder cache;
        const std::vector<std::string> arguments = {"playtest", "bench", "--scene-switches", "--out",
                                                    m_Driver.surroundings.pictureFolder};
        const ChildRun child = RunChild("/proc/self/exe", arguments,
                                        {{"MESA_SHADER_CACHE_DIR", cache.path},
                                         {"MESA_SHADER_CACHE_DISABLE", std::nullopt},
                                         {"MESA_GLSL_CACHE_DISABLE", std::nullopt}});
        // The figures are its last line.
        const auto lines = Split(child.output, "\n");
        const auto last = std::ranges::find_if(lines.rbegin(), lines.rend(), [](auto line) { return !line.empty(); });
        if (!child.IsSuccess() || last == lines.rend()) {
            throw Failure(child.DescribeFailure(
                fmt::format("The child on an empty shader cache (playtest bench --scene-switches) {}",
                            child.IsSuccess() ? "gave no figures" : "failed")));
        }
        for (auto line = lines.begin(); line != last.base() - 1; ++line) fmt::print("cold start: {}\n", *line);
        for (const auto line : Split(child.errors, "\n"))
            if (!line.empty()) fmt::print(stderr, "cold start: {}\n", line);
        return std::string(*last);
    }

    void Report(std::string_view key, double value, int decimals = 0) {
        m_Figures += fmt::format("{}{}={:.{}f}", m_Figures.empty() ? "" : " ", key, value, decimals);
    }

    // Draws every so many frames, or none for 0. The watcher sees the frames in which the game is not paused, or all
    // of them if asked.
    void Play(const std::string& script, int drawEvery = NowAndThen, Watcher watcher = {}, bool watchesPaused = false) {
        m_DrawEvery = drawEvery;
        m_Watcher = std::move(watcher);
        m_WatchesPaused = watchesPaused;
        RunLines(m_Driver, script, "bench");
        m_Watcher = {};
        m_WatchesPaused = false;
    }

    void RunFrame(Engine& engine, float seconds) {
        const bool wasLoading = IsLoading(), wasRunning = Time::Scale() > 0;
        const double start = WallMs(), startCpu = ThreadCpuMs();
        double paintMs = 0, paintCpuMs = 0;
        engine.Step(seconds, [&] {
            if (!wasLoading && !IsLoading() && (m_DrawEvery == 0 || m_Driver.Frames() % m_DrawEvery != 0)) return;
            Display& display = m_Driver.GetDisplay();
            const double before = WallMs(), beforeCpu = ThreadCpuMs();
            display.Draw();
            paintMs = WallMs() - before - display.LastCost().buildSeconds * 1e3;
            paintCpuMs = ThreadCpuMs() - beforeCpu - display.LastCost().buildCpuSeconds * 1e3;
        });
        const double wholeMs = WallMs() - start, threadMs = ThreadCpuMs() - startCpu;

        if (wasLoading || IsLoading()) m_LoadMs += wholeMs;
        if (wasLoading && !IsLoading()) m_Loads[Scenes::Active().Name()].Add(std::exchange(m_LoadMs, 0));
        if (m_Watcher && (wasRunning || m_WatchesPaused))
            m_Watcher({wholeMs, wholeMs - paintMs, threadMs, threadMs - paintCpuMs});
    }

    void MeasureStart() {
        // Sounds are decoded and mixed as in the game, but not heard.
        ::setenv("SDL_AUDIODRIVER", "dummy", true);
        m_Audio.emplace();
        m_Driver.Start();
        m_Driver.GetDisplay().Finish();
        Report("first_frame_ms", ProcessAgeMs());
    }

    // The first start after the save is made, where the driver's programs are built while the maker's splash is shown.
    // Gives what that start built ahead.
    BuildAhead::Progress GoHome() {
        Play("prepare-mid-game", 0);
        // The title is drawn at every frame, as in the game.
        Play("wait-until scene == Home 30", 1);
        return BuildAhead::Current();
    }

    void GoHomeWithFullRoster() {
        GoHome();
        FillRoster();
    }

    void FillRoster() {
        const int missing = RosterSize - CharacterModel::Instance().Startup().CountCharacters();
        Play(fmt::format("prepare-guard {} 1 {}", CharacterModel::StartupCharacterIds[0], missing), 0);
        Play(PassTitle + TourHome);
    }

    void MeasureSave() {
        Samples times;
        while (times.Count() < Saves) {
            const double start = ThreadCpuMs();
            if (!SaveGame()) throw Failure("cannot write the save");
            times.Add(ThreadCpuMs() - start);
        }
        Report("save_ms", times.Median(), 1);
    }

    void MeasureHeavyBattle() {
        Play(March);
        // How readable the field is comes from frames that are not timed.
        FieldReading field;
        int frame = 0;
        Play("play-for 10", NowAndThen, [&](const FrameTime&) {
            HeavyBattle::Sustain();
            if (++frame % FieldSampleEvery == 0) field.Sample(fmt::format("heavy-battle#{}", frame));
        });
        m_Figures += ' ' + field.Figures();
        TimeHeavyBattle();
        Play("shot heavy-battle" + Retreat);
    }

    // An ordinary stage, paused once its first enemies are on the field. The heavy battle would not do: its figures'
    // idle motion runs on the unscaled clock, so that a pause there still changes the picture in every frame.
    void MeasurePausedBattle() {
        Play(March + "\nplay-for 5" + Pause);
        Report("still_frame_ratio", TimeScreenAtRest(), 2);
        Play(Leave);
    }

    // The home as a player leaves it, on its main tab.
    void MeasureHomeAtRest() { Report("home_frame_ratio", TimeScreenAtRest(), 2); }

    // Of the screen as it stands, drawn in every frame: the processor time of a frame, the driver's painting included,
    // over that of the yardstick, taken in the same way between the frames.
    double TimeScreenAtRest() {
        Play(Settle, 1);
        ReferencePasses yardstick(m_Driver.surroundings.screenSize);
        Display& display = m_Driver.GetDisplay();
        Samples reference;
        double yardstickMs = 0;
        int frames = 0;
        display.Finish();
        const double start = ProcessCpuMs();
        Play(
            TimeAtRest, 1,
            [&](const FrameTime&) {
                if (++frames % YardstickEvery != 0) return;
                display.Finish();
                const double before = ProcessCpuMs();
                yardstick.Paint();
                const double spent = ProcessCpuMs() - before;
                reference.Add(spent);
                yardstickMs += spent;
            },
            true);
        display.Finish();
        const double frameMs = (ProcessCpuMs() - start - yardstickMs) / std::max(frames, 1);
        fmt::print("At rest a frame took {:.2f} ms of processor time, and the yardstick {:.2f}\n", frameMs,
                   reference.Median());
        return frameMs / reference.Median();
    }

    // The yardstick's picture is let go before the game goes on, so that it does not add to what the game holds.
    void TimeHeavyBattle() {
        // The yardstick is taken between the frames, so that whatever else the machine does slows both alike.
        ReferencePasses yardstick(m_Driver.surroundings.screenSize);
        Samples whole, cpu, gameThread, drawCalls, reference;
        NumberOverlap numbers;
        int frames = 0;
        Play("play-for 15", 1, [&](const FrameTime& frame) {
            const int phase = frames++ % YardstickEvery;
            if (phase != 0) whole.Add(frame.wholeMs);
            cpu.Add(frame.cpuMs);
            gameThread.Add(frame.gameThreadMs);
            drawCalls.Add(m_Driver.GetDisplay().LastCost().drawCalls);
            numbers.Sample();
            if (phase == YardstickEvery - 1) {
                m_Driver.GetDisplay().Finish();
                const double start = WallMs();
                yardstick.Paint();
                reference.Add(WallMs() - start);
            }
            HeavyBattle::Sustain();
        });
        fmt::print("The heavy battle ran for {} frames, with a median CPU time of {:.2f} ms\n", frames, cpu.Median());
        // On a busy machine the worst frames are mostly those in which the game waited for a core.
        fmt::print(
            "Of the game's thread alone its frames took {:.2f} ms of processor time at the median and {:.2f} at "
            "the 99th percentile\n",
            gameThread.Median(), gameThread.Percentile(99));
        Report("cpu_p99_ms", cpu.Percentile(99), 2);
        Report("draw_calls", drawCalls.Max());
        Report("frame_ms", whole.Median(), 2);
        Report("reference_ms", reference.Median(), 2);
        Report("frame_ratio", whole.Median() / reference.Median(), 2);
        fmt::print("It showed {:.1f} damage numbers a frame\n", static_cast<double>(numbers.Drawn()) / frames);
        Report("numbers_overlap_pct", numbers.Percent(), 1);
        Report("numbers_on_faces_pct", numbers.OnFacesPercent(), 1);
        Report("numbers_far_pct", numbers.FarPercent(), 1);
        Report("numbers_far_halfway_pct", numbers.FarHalfwayPercent(), 1);
        Report("numbers_cut_pct", numbers.CutPercent(), 1);
    }

    void MeasureTrips(int trips) {
        const std::string trip = March + "\nplay-for 3" + Retreat;
        for (int i = 0; i < WarmUpTrips; ++i) Play(trip);
        const double before = ResidentMb();
        for (int i = 0; i < trips; ++i) Play(trip);
        Report("rss_growth_pct", (ResidentMb() / before - 1) * 100, 2);
    }

    void MeasureSimulation() {
        Play(March);
        double playedMs = 0, spentMs = 0;
        Play("play-until resultPopup", 0, [&](const FrameTime& frame) {
            playedMs += Time::Delta() * 1e3;
            spentMs += frame.wholeMs;
            HeavyBattle::HealHero();
        });
        Report("sim_speed", playedMs / spentMs);
    }

    // Starts the game again from the save, and adds to the samples a round of openings of the party popup: the
    // processor time of the game's thread from the tap on the camp tab's button until the popup takes taps, all frames
    // drawn; then of each frame at rest. The painting that the rasteriser's threads do is the same for any roster, and
    // only makes the figures depend on how busy the machine is.
    void OpenPartyPopupAfterStart(const std::string& save, Samples& opening, Samples& rest) {
        m_Driver.Stop();
        FileUtil::Write(SavePath(), save);
        Play(PassTitle + TourHome);
        Play("tap btnTabCamp\nwait-ready pnlCampTab/btnParty");
        for (int i = 0; i < RosterOpenings; ++i) {
            double openMs = 0;
            Play("tap pnlCampTab/btnParty\nwait-ready partyPopup/btnClose", 1,
                 [&](const FrameTime& frame) { openMs += frame.threadMs; });
            opening.Add(openMs);
            Play(fmt::format("wait {}", RestSeconds), 1, [&](const FrameTime& frame) { rest.Add(frame.threadMs); });
            Play("tap partyPopup/btnClose\nwait-ready pnlCampTab/btnParty");
        }
        Play("tap btnTabMission");
    }

    std::string SavePath() const {
        return (std::filesystem::path(m_Driver.surroundings.dataFolder) /
                FormatText(DBModel::SaveFileFormat, DBModel::DefaultSaveSlotNo))
            .string();
    }

    // The save once that many guards have joined. The game is stopped after.
    std::string SaveWithMoreGuards(int count) {
        Play(fmt::format("prepare-guard {} 1 {}", CharacterModel::StartupCharacterIds[0], count), 0);
        return FileUtil::ReadText(SavePath());
    }

    // The rounds of the two rosters take turns, each from a start of the game on the same save but for the roster and a
    // tour of the home, which has opened the popup once, so that they differ in the roster alone and the machine is
    // as busy for both. The first openings after the rest of the run cost more, whatever the roster, so a round goes
    // untimed. The game starts again for each round, so this comes last.
    void MeasureRosters() {
        const std::string usualSave = SaveWithMoreGuards(RosterSize - CharacterModel::Instance().CountCharacters());
        const std::string largeSave = SaveWithMoreGuards(LargeRosterSize - RosterSize);
        Samples usualOpening, usualRest, largeOpening, largeRest, untimed;
        OpenPartyPopupAfterStart(usualSave, untimed, untimed);
        for (int round = 0; round < RosterRounds; ++round) {
            OpenPartyPopupAfterStart(usualSave, usualOpening, usualRest);
            OpenPartyPopupAfterStart(largeSave, largeOpening, largeRest);
        }
        const PopupCost usual{usualOpening.Median(), usualRest.Median()},
            large{largeOpening.Median(), largeRest.Median()};
        fmt::print(
            "The party popup opens in {:.0f} ms of CPU time with {} guards and in {:.0f} with {}; at rest a "
            "frame takes {:.2f} ms and {:.2f} ms\n",
            usual.openMs, RosterSize, large.openMs, LargeRosterSize, usual.restCpuMs, large.restCpuMs);
        Report("roster_open_ratio", large.openMs / usual.openMs, 2);
    }

    // It outlives the driver's engine.
    std::optional<AudioDevice> m_Audio;
    Driver m_Driver;
    int m_DrawEvery = 1;
    Watcher m_Watcher;
    bool m_WatchesPaused = false;
    // Of the load that is under way, and of all before it by scene.
    double m_LoadMs = 0;
    NameMap<Samples> m_Loads;
    std::string m_Figures;
};

}  // namespace

int RunBench(Driver::Surroundings surroundings, int trips) {
    return Bench(std::move(surroundings)).Run(trips);
}

std::string RunSceneSwitches(Driver::Surroundings surroundings) {
    return Bench(std::move(surroundings)).RunSceneSwitches();
}

}  // namespace loam::playtest
