/*
 * Cross-fades a stage from one look to another. SetWeather settles the weather and the day step,
 * SetupWeather moves the present sky to the back layer and loads the new one in front, and a
 * countdown then drives ShowFade, which blends sky and light together. SetNormalizeTime starts
 * this only when the day step changes.
 */
#include "battle/stage/Weather.h"

#include <array>

#include "framework/core/CameraManager.h"
#include "framework/util/TimeEvent.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

constexpr std::string_view WorldWeatherColor = "_WorldWeatherColor";
constexpr Color ColorHide{1, 1, 1, 0}, ColorShow{1, 1, 1, 1};
constexpr std::array RandomWeathers{WeatherType::Sunny, WeatherType::Cloudy, WeatherType::Rainy};

}  // namespace

LOAM_REGISTER(Weather);

Weather::DayStep Weather::NormalizeTimeToDayStep(float t) {
    // Night is tested first, since its times also pass the evening test; a negative time counts as
    // night. At 0.5 it is evening.
    if (IsNight(t)) return DayStep::Night;
    return t >= StartEvening ? DayStep::Evening : DayStep::Noon;
}

void Weather::Started() {
    const Camera* camera = CameraManager::FindMainCamera();
    if (m_TfSky && camera) {
        // Keeping the local turn makes the sky face the camera whatever pose the last scene left it in.
        m_TfSky->SetParent(camera->GetObject(), Keep::Local);
        // Drops the sideways offset, so the sky is centred on the camera.
        m_TfSky->SetLocalPosition(m_TfSky->LocalPosition() * Vec3(0, 1, 1));
    }
    if (m_WeaderConfigs) SetWeatherQuick(WeatherType::None, StartNoon);
}

void Weather::Destroyed() {
    if (m_TfSky) m_TfSky->Destroy();
    ShaderGlobals::Set(WorldWeatherColor, ColorHide.ToVec());
}

void Weather::SetWeather(WeatherType weatherType, float t, float fadeTime) {
    // None is replaced here, so SetupWeather looks up a concrete weather.
    m_WeatherType = weatherType == WeatherType::None ? GetXORandom(RandomWeathers) : weatherType;
    m_DayStep = NormalizeTimeToDayStep(t);
    if (SetupWeather()) StartRoutine(TimeEvent::ToCountdown(fadeTime, [this](float left) { ShowFade(Clamp01(left)); }));
}

void Weather::SetWeatherQuick(WeatherType weatherType, float t) {
    // Drops of the earlier weather would hang in the air of a stage that starts paused.
    if (m_EffRain) m_EffRain->Clear();
    SetWeather(weatherType, t, 0);
}

void Weather::SetNormalizeTime(float t, float fadeTime, bool isChangeable) {
    const DayStep step = NormalizeTimeToDayStep(t);
    if (step == m_DayStep) return;
    // Otherwise the stored weather is used, which is how one set by SetWeatherType comes to be
    // shown.
    SetWeather(step == DayStep::Noon && isChangeable ? WeatherType::None : m_WeatherType, t, fadeTime);
}

bool Weather::SetupWeather() {
    if (!m_WeaderConfigs) return false;
    const auto info = std::ranges::find(m_WeaderConfigs->weathers, m_WeatherType, &WeatherInfo::weatherType);
    if (info == m_WeaderConfigs->weathers.end()) return false;
    const auto step = static_cast<size_t>(m_DayStep);

    for (ParticleSystem* effect : {m_EffCloud.Get(), m_EffMist.Get(), m_EffRainFar.Get()})
        if (effect) effect->Stop();
    if (m_EffRain) m_WeatherType == WeatherType::Rainy ? m_EffRain->Play() : m_EffRain->Stop();

    if (m_SkyBack && m_SkyFront) {
        // The back must copy the front before the front is hidden and given its new sprite, or the
        // old sky would be lost.
        m_SkyBack->SetColor(m_SkyFront->GetColor());
        m_SkyBack->SetSprite(m_SkyFront->GetSprite());
        m_SkyFront->SetColor(ColorHide);
        // The sprites and the colours below must stand in the order of DayStep, whose value is the
        // index.
        m_SkyFront->SetSprite(std::array{info->spiteNoon, info->spriteEvening, info->spriteNight}.at(step));
    }
    // Starts from the light as last shown, so a change in the middle of a fade does not jump.
    m_ColorFrom = m_Light;
    m_ColorTo = std::array{info->colorNoon, info->colorEvening, info->colorNight}.at(step);
    return true;
}

void Weather::ShowFade(float remaining) {
    // Runs from 1, the old look, to 0, the new one: at 0.25 the light is three quarters of the way
    // there.
    m_Light = Lerp(m_ColorTo, m_ColorFrom, remaining);
    ShaderGlobals::Set(WorldWeatherColor, m_Light.WithAlpha(1).ToVec());
    if (m_SkyFront) m_SkyFront->SetColor(Lerp(ColorShow, ColorHide, remaining));
    // A sky that is wholly covered is not worth painting.
    if (m_SkyBack) m_SkyBack->SetEnabled(remaining > 0);
}

}  // namespace loam
