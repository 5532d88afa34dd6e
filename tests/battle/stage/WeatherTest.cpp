/*
 * Drives the weather through times of day and reads the result from a global shader colour and
 * from the sky sprites under the cameras. A quick change shows at once, while a change of time
 * fades over three seconds, with the old sky behind the new one. The cameras must be spawned
 * before the weather, which places its sky on them. The home's weather is checked apart, as its
 * nights are lighter.
 */
#include <set>

#include "battle/stage/Weather.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class WeatherTest : public EngineTest {
protected:
    // Members are spawned before this body runs, so the frame gives both objects their start.
    WeatherTest() { Step(); }

    static Vec4 Light() { return ShaderGlobals::Get("_WorldWeatherColor"); }
    template <class T>
    T& OnCamera(std::string_view name) {
        return *m_Cameras.Find(name)->Get<T>();
    }
    std::string Sky() { return OnCamera<SpriteRenderer>("skyFront").GetSprite()->name; }

    Object& m_Cameras = Spawn(R"(<Object use="Stage/Cameras"/>)");
    Weather& m_Weather = *Spawn(R"(<Object use="Stage/Weather"/>)").Get<Weather>();
};

TEST_F(WeatherTest, TheDayHasThreeSteps) {
    using enum Weather::DayStep;
    // Noon lasts until 11/24 of the day and evening until 13/24. Times below 0 and the end of the
    // day, 1, count as night.
    for (const auto& [t, step] :
         {std::pair(-0.1f, Night), {0, Noon}, {0.458f, Noon}, {0.4583333f, Evening}, {0.5416667f, Night}, {1, Night}})
        EXPECT_EQ(Weather::NormalizeTimeToDayStep(t), step) << t;
}

TEST_F(WeatherTest, ANewStepFadesTheSkyAndTheLightOverThreeSeconds) {
    m_Weather.SetWeatherQuick(WeatherType::Sunny, 0.8f);
    const Vec4 night = Light();
    m_Weather.SetWeatherQuick(WeatherType::Sunny, 0);
    const Vec4 noon = Light();
    ASSERT_LT(night.x, noon.x);
    Step(2);

    const auto runNight = [&](int frames) {
        // The same time is set again on each frame, which must not restart the fade.
        for (int i = 0; i < frames; ++i, Step()) m_Weather.SetNormalizeTime(0.8f);
    };
    // 90 frames at 60 a second are half of the three seconds, so light and alpha are halfway.
    runNight(90);
    EXPECT_NEAR(Light().x, (noon.x + night.x) / 2, 0.01f);
    EXPECT_NEAR(OnCamera<SpriteRenderer>("skyFront").GetColor().a, 0.5f, 0.02f);
    EXPECT_TRUE(OnCamera<SpriteRenderer>("skyBack").IsEnabled());
    EXPECT_EQ(OnCamera<SpriteRenderer>("skyBack").GetSprite()->name, "sky/sunny_noon");
    // 185 frames in all, just past the fade's 180, so the light must now equal the night's
    // exactly.
    runNight(95);
    EXPECT_EQ(Light(), night);
    EXPECT_EQ(Sky(), "sky/sunny_night");
    EXPECT_EQ(OnCamera<SpriteRenderer>("skyFront").GetColor().a, 1);
}

TEST_F(WeatherTest, OnlyAChangeableNoonDrawsANewWeather) {
    for (const bool isChangeable : {false, true}) {
        std::set<WeatherType> seen;
        // Enough days for each of the three weathers to turn up.
        for (int day = 0; day < 40; ++day) {
            m_Weather.SetWeatherQuick(WeatherType::Red, 0.5f);
            // Night has to come between, since it is the step into noon that draws, and night
            // itself must leave the weather alone.
            m_Weather.SetNormalizeTime(0.8f, 0, isChangeable);
            ASSERT_EQ(m_Weather.GetWeatherType(), WeatherType::Red);
            m_Weather.SetNormalizeTime(0, 0, isChangeable);
            seen.insert(m_Weather.GetWeatherType());
            // Leaves time for rain to show its drops and for an earlier day's to be gone.
            RunFor(0.6f);
            EXPECT_EQ(OnCamera<ParticleSystem>("effRain").ParticleCount() > 0,
                      m_Weather.GetWeatherType() == WeatherType::Rainy);
        }
        using enum WeatherType;
        EXPECT_EQ(seen, isChangeable ? std::set({Sunny, Cloudy, Rainy}) : std::set({Red}));
    }
}

TEST_F(WeatherTest, AWeatherWithoutAnEntryKeepsTheLook) {
    m_Weather.SetWeatherQuick(WeatherType::Dungeon, 0);
    const Vec4 light = Light();
    // Count is the enumerator past the real weathers. Neither it nor the night hour given with it
    // may alter the dungeon's noon.
    m_Weather.SetWeatherQuick(WeatherType::Count, 0.8f);
    Step(2);
    EXPECT_EQ(Light(), light);
    EXPECT_EQ(Sky(), "sky/dungeon_noon");
}

TEST_F(WeatherTest, ItTakesItsSkyAndLightFromTheCamerasWhenItGoes) {
    ASSERT_EQ(Camera::Main()->GetObject().Children().size(), 1u);
    m_Weather.GetObject().Destroy();
    Step(2);
    EXPECT_TRUE(Camera::Main()->GetObject().Children().empty());
    EXPECT_EQ(Light(), Vec4(1, 1, 1, 0));
}

class HomeWeatherTest : public EngineTest {
protected:
    HomeWeatherTest() { Step(); }

    Weather& m_Weather = *Spawn(R"(<Object use="Stage/HomeWorld"/>)").Find("weather")->Get<Weather>();
};

// The home's menus stand over its world at any hour, so its night is a light dusk in every weather that it draws.
TEST_F(HomeWeatherTest, TheNightStaysLight) {
    for (const WeatherType type : {WeatherType::Sunny, WeatherType::Cloudy, WeatherType::Rainy}) {
        m_Weather.SetWeatherQuick(type, 0.8f);
        Step();
        const Vec4 light = ShaderGlobals::Get("_WorldWeatherColor");
        EXPECT_GE(std::min({light.x, light.y, light.z}), 0.75f) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace loam
