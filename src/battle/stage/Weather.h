// The sky, the rain and the light of a stage, by weather and time of day. The light reaches every world material as
// the global "_WorldWeatherColor". The sky rides on the main camera, which outlives the scene, so the weather takes
// its sky and its light away with it.
#pragma once

#include <memory>
#include <vector>

#include "database/master/BattleEnums.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace loam {

struct WeatherInfo {
    using WeatherType = loam::WeatherType;

    WeatherType weatherType = WeatherType::None;
    const Sprite *spiteNoon = nullptr, *spriteEvening = nullptr, *spriteNight = nullptr;
    Color colorNoon, colorEvening, colorNight;
    bool useCloud = false, useMist = false;

    LOAM_RECORD_FIELDS(weatherType, spiteNoon, spriteEvening, spriteNight, colorNoon, colorEvening, colorNight,
                       useCloud, useMist)
};

struct WeatherConfig {
    std::vector<WeatherInfo> weathers;

    LOAM_RECORD_FIELDS(weathers)
};

class Weather : public Component {
public:
    enum class DayStep { Noon, Evening, Night, Count };

    static constexpr float TimeSkyFade = 3;
    // Fractions of the day, like every `t` below.
    static constexpr float StartNoon = 0, StartEvening = 0.4583333f, StartNight = 0.5416667f;

    static DayStep NormalizeTimeToDayStep(float t);
    static bool IsNight(float t) { return t < StartNoon || t >= StartNight; }

    WeatherType GetWeatherType() const { return m_WeatherType; }
    // Shows at the next change of the day step.
    void SetWeatherType(WeatherType weatherType) { m_WeatherType = weatherType; }

    // None draws sun, clouds or rain. A weather that the config lacks keeps the present look.
    void SetWeather(WeatherType weatherType, float t, float fadeTime = TimeSkyFade);
    void SetWeatherQuick(WeatherType weatherType, float t);
    // Does nothing within one day step. A new noon draws a new weather if `isChangeable`.
    void SetNormalizeTime(float t, float fadeTime = TimeSkyFade, bool isChangeable = true);

    LOAM_FIELDS(Component, m_TfSky, m_SkyBack, m_SkyFront, m_EffCloud, m_EffMist, m_EffRain, m_EffRainFar,
                m_WeaderConfigs)

private:
    void Started() override;
    void Destroyed() override;

    // False when the weather has no look.
    bool SetupWeather();
    void ShowFade(float remaining);

    Handle<Object> m_TfSky;
    // The old sky, behind the new one.
    Handle<SpriteRenderer> m_SkyBack, m_SkyFront;
    Handle<ParticleSystem> m_EffCloud, m_EffMist, m_EffRain, m_EffRainFar;
    std::shared_ptr<const WeatherConfig> m_WeaderConfigs;

    WeatherType m_WeatherType = WeatherType::Sunny;
    DayStep m_DayStep = DayStep::Noon;
    Color m_Light, m_ColorFrom, m_ColorTo;
};

}  // namespace loam
