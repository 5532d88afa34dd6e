/*
 * Checks loading, mixing, volume, looping, fading and timing of sound by way of the samples that
 * reach the device. Most tests overlay WAV files of one constant value and record the output with
 * SDL's disk driver, so the sum of the values tells which sounds are playing and how loud. The
 * device runs in real time, so these tests poll the growing recording until it shows what is
 * expected. Others use a driver that cannot open or one that discards its output, and check the
 * reported position instead.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <gmock/gmock.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/platform/AudioDevice.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/RealTime.h"

namespace loam {
namespace {

using Audio::Kind;

// A stereo WAV file in which every sample has the same value.
std::string Level(std::int16_t value, std::uint32_t frames) {
    // Appends each number in memory order with the size of its type, so the header fields must be
    // 32 bits wide and the samples 16. WAV expects little-endian numbers.
    const auto bytes = [](auto... numbers) {
        return (std::string(reinterpret_cast<const char*>(&numbers), sizeof numbers) + ...);
    };
    // Two 16-bit fields are packed into one number twice: 0x20001 is format 1 (PCM) with 2
    // channels, and 0x100004 is 4 bytes a frame with 16 bits a sample.
    std::string file = "RIFF" + bytes(36 + frames * 4) + "WAVEfmt " + bytes(16, 0x20001, 44100, 44100 * 4, 0x100004) +
                       "data" + bytes(frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) file += bytes(value, value);
    return file;
}

// What the process has allocated, in bytes, where the allocator tells.
std::optional<size_t> HeapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped on their own and are missing from uordblks, so hblkhd has to be
    // added.
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}

struct AudioTest : EngineTest {
    // Ends the engine while the device is still open. Without this the device, a member of this
    // struct, would be destroyed before the engine in the base.
    ~AudioTest() override { m_Engine.reset(); }

    // The "disk" driver writes what would be heard to a file.
    void OpenDevice(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        ::setenv("SDL_DISKAUDIOFILE", m_Recording.c_str(), 1);
        // The variables must be set before this, as SDL reads them when it opens the device.
        m_Device.emplace();
    }
    std::vector<std::int16_t> Heard() const {
        // Before the device has written anything there may be no file, which counts as nothing
        // heard.
        const std::string bytes = Files::Read(m_Recording).value_or("");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    bool Hears(int value, int samples = 1) const {
        // Counts over the whole recording and both channels, so one frame of sound gives two
        // samples.
        return Eventually([&] { return std::ranges::count(Heard(), value) >= samples; });
    }
    AudioClipPtr Load(const std::string& name, Kind kind) {
        // Tells a callback that has not come yet from one that brought null for a failed load.
        std::optional<AudioClipPtr> loaded;
        const Tracked owner;
        Audio::Load(owner, name, kind, [&](const AudioClipPtr& clip) { loaded = clip; });
        // Frames must run while waiting, since the callback arrives in a step and not inside Load.
        EXPECT_TRUE(Eventually([&] { return Step(), loaded.has_value(); }));
        return loaded.value_or(nullptr);
    }

    std::string m_Recording = m_Environment.dataFolder + "/heard.raw";
    std::optional<AudioDevice> m_Device;
};

TEST_F(AudioTest, WithoutADeviceClipsLoadInOneFrameAndTheTrackKeepsTime) {
    OpenDevice("none");
    ASSERT_FALSE(m_Device->IsOpen());
    Resources::Overlay("tune", "never read");
    AudioClipPtr clip;
    Audio::Load(Application::Current(), "tune", Kind::Music, [&](const AudioClipPtr& loaded) { clip = loaded; });
    // The temporary owner dies at the end of this statement, before the step that would deliver
    // the clip, so its callback must not run.
    Audio::Load(Tracked(), "tune", Kind::Music, [](const AudioClipPtr&) { ADD_FAILURE() << "its owner is gone"; });
    EXPECT_FALSE(clip);
    Step();
    ASSERT_TRUE(clip);
    EXPECT_FALSE(Load("missing", Kind::Effect));

    std::vector<std::string> played;
    Audio::OnPlay().Add(Application::Current(), [&](const std::string& name) { played.push_back(name); });
    Audio::PlayEffect(nullptr);
    Audio::PlayMusic(clip, true, 3);
    // Two seconds from a start at 3 make 5, though no device plays anything.
    RunFor(2);
    EXPECT_THAT(played, testing::ElementsAre("tune"));
    EXPECT_NEAR(Audio::MusicPosition(), 5, 0.001);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::MusicClip());
}

TEST_F(AudioTest, EffectsOverlapAndFollowTheirVolume) {
    OpenDevice("disk");
    Resources::Overlay("hum", Level(1000, 441'000));
    Resources::Overlay("broken", "not a sound");
    EXPECT_FALSE(Load("broken", Kind::Effect));
    EXPECT_FALSE(Load("broken", Kind::Music));

    // Each clip lasts ten seconds, so the first still sounds when the second joins it: 1000 + 1000
    // = 2000. A volume of a quarter then brings the running pair to 500.
    Audio::PlayEffect(Load("hum", Kind::Effect));
    Audio::PlayEffect(Load("hum", Kind::Effect));
    EXPECT_TRUE(Hears(2000));
    Audio::SetVolume(Kind::Effect, 0.25f);
    EXPECT_TRUE(Hears(500));
}

TEST_F(AudioTest, MusicPlaysFromItsFileWithoutReadingItWhole) {
    if (!HeapInUse()) GTEST_SKIP() << "the allocator does not tell what it holds";
    OpenDevice("disk");
    const std::string tune = "Sounds/BGM/home01_bgm";
    const auto path = Resources::PathOf(tune);
    ASSERT_TRUE(path);
    const double fileBytes = static_cast<double>(Files::Read(*path).value().size());
    // Measured after the device is open and the file's bytes are released, so that neither counts
    // towards the clip.
    const size_t before = *HeapInUse();
    const AudioClipPtr clip = Load(tune, Kind::Music);
    ASSERT_TRUE(clip);
    EXPECT_LT(static_cast<double>(*HeapInUse() - before), 0.5 * fileBytes);
    Audio::PlayMusic(clip, false);
    EXPECT_TRUE(
        Eventually([&] { return std::ranges::count_if(Heard(), [](std::int16_t s) { return s != 0; }) > 1000; }));
}

TEST_F(AudioTest, MusicLoopsWithoutAGap) {
    OpenDevice("disk");
    Resources::Overlay("drone", Level(700, 1500));
    Audio::PlayMusic(Load("drone", Kind::Music), true);
    // One pass is 1500 frames of two samples, so this waits for five passes. The search then
    // starts at the first 700 to leave out the silence before the music.
    ASSERT_TRUE(Hears(700, 5 * 2 * 1500));
    const auto heard = Heard();
    EXPECT_EQ(std::count(std::ranges::find(heard, 700), heard.end(), 0), 0);
}

TEST_F(AudioTest, MusicStartsWhereItIsAskedTo) {
    OpenDevice("dummy");
    Resources::Overlay("drone", Level(700, 441'000));
    Audio::PlayMusic(Load("drone", Kind::Music), true, 4);
    EXPECT_GE(Audio::MusicPosition(), 3.99f);
    EXPECT_TRUE(Eventually([] { return Audio::MusicPosition() > 4.05f; }));
}

TEST_F(AudioTest, ARunOfOneEffectKeepsFourCopiesSounding) {
    OpenDevice("disk");
    Resources::Overlay("hum", Level(1000, 441'000));
    Resources::Overlay("tick", Level(10, 441'000));
    const AudioClipPtr hum = Load("hum", Kind::Effect);
    for (int copy = 0; copy < 6; ++copy) Audio::PlayEffect(hum);
    // Another effect is no copy, and stays.
    Audio::PlayEffect(Load("tick", Kind::Effect));
    // Four copies of 1000 and the other effect's 10 make 4010. A fifth copy would give 5010, and
    // counting the tick as a copy would cost one hum.
    EXPECT_TRUE(Eventually([&] {
        const auto heard = Heard();
        return heard.size() > 4000 && std::all_of(heard.end() - 4000, heard.end(), [](auto s) { return s == 4010; });
    }));
}

TEST_F(AudioTest, StoppedMusicFadesOutAndANewPieceStartsAtOnce) {
    OpenDevice("disk");
    Resources::Overlay("drone", Level(700, 441'000));
    const AudioClipPtr drone = Load("drone", Kind::Music);
    Audio::PlayMusic(drone, true);
    ASSERT_TRUE(Hears(700, 2000));
    Audio::StopMusic();
    // The clip is gone at once, although its sound is still fading out.
    EXPECT_FALSE(Audio::MusicClip());
    ASSERT_TRUE(Eventually([&] {
        const auto heard = Heard();
        return heard.size() > 2000 && std::all_of(heard.end() - 2000, heard.end(), [](auto s) { return s == 0; });
    }));
    const auto heard = Heard();
    // Points just behind the last sample at full level. Between there and the first zero, the fade
    // must leave values in between.
    const auto last = std::find(heard.rbegin(), heard.rend(), 700).base();
    const auto silence = std::find(last, heard.end(), 0);
    EXPECT_TRUE(std::any_of(last, silence, [](auto s) { return s > 0 && s < 700; })) << "it stops without a fade";

    Audio::PlayMusic(drone, true);
    Audio::StopMusic();
    const auto began = std::chrono::steady_clock::now();
    Audio::PlayMusic(drone, true);
    // Starting a piece must not wait for the fade of the one just stopped.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(50));
    EXPECT_EQ(Audio::MusicClip(), drone);
    EXPECT_TRUE(Eventually([&] {
        const auto again = Heard();
        // Asks for new samples beyond the earlier recording, all at full level, so the old fade
        // cannot linger over the new piece.
        return again.size() > heard.size() + 2000 &&
               std::all_of(again.end() - 2000, again.end(), [](auto s) { return s == 700; });
    }));
}

}  // namespace
}  // namespace loam
