/*
 * Ties the application's life cycle to reminders and to the active scene, and holds services that
 * the whole game shares: links, the store review, camera framing and the time scale. Waking and
 * resuming both start a new visit, and suspending schedules reminders by that visit's length. A
 * review passes through m_Review, which a request's callback sets and a waiting routine reads. The
 * framing functions depend only on the aspect ratio, while game speed and pauses share one per-run
 * record.
 */
#include "framework/core/AppManager.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/Links.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/time/Completion.h"
#include "engine/time/Time.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppRes.h"
#include "framework/core/AppText.h"
#include "framework/core/DeviceUtil.h"
#include "framework/core/LocalNotificationManager.h"
#include "framework/core/Outside.h"
#include "framework/core/ReviewService.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/SoundPlayer.h"
#include "framework/ui/UIShaderUpdater.h"
#include "framework/util/AppTime.h"

namespace loam {

LOAM_REGISTER(AppManager);

namespace {

// Width divided by height on an upright screen: 9 / 16 and 3 / 4.
constexpr float AspectRatio_16_9 = 0.5625f, AspectRatio_4_3 = 0.75f;
constexpr float BaseHorizontalFov = 75, BaseHorizontalFov_4_3 = 90;
constexpr float BaseOrthSize = 3.8f;

struct Speed {
    float gameSpeed = 1;
    // The scales that pauses have replaced, without the game speed.
    std::vector<float> timeScales;
};

using LinkOpening = AppManager::LinkOpening;

LinkOpening OpenLink(const std::string& url) {
    if (url.empty()) return LinkOpening::None;
    if (!Env().hasBrowser()) return LinkOpening::NoBrowser;
    return Env().openUrl(url) ? LinkOpening::Handed : LinkOpening::Refused;
}

// Only one of the game's own files can stand in for a link, whatever the language setting says. Empty when an address
// is configured or no page is found.
std::string OwnPage(const std::string& url, const std::array<std::string_view, AppRes::LanguageCount>& ownPages) {
    if (!url.empty()) return {};
    const int language = static_cast<int>(AppText::Instance().language());
    std::optional<std::string> page = Resources::PathOf(ownPages.at(language));
    if (!page) page = Resources::PathOf(ownPages.at(static_cast<int>(AppRes::Language::Default)));
    // Made absolute because the browser that opens the page does not share the game's working
    // directory.
    return page ? std::filesystem::absolute(*page).lexically_normal().string() : std::string();
}

LinkOpening OpenLink(const std::string& url, const std::array<std::string_view, AppRes::LanguageCount>& ownPages) {
    if (!url.empty()) return OpenLink(url);
    const std::string page = OwnPage(url, ownPages);
    return page.empty() ? LinkOpening::None : OpenLink(FileUrl(page));
}

IScenePresenter* ActivePresenter() {
    return SceneLoader::ExistInstance() ? SceneLoader::Instance().ActivePresenter() : nullptr;
}

}  // namespace

void AppManager::OnAwake() {
    auto& notifications = LocalNotificationManager::Instance();
    notifications.RegisterNoticeChannel(AppRes::ToText(AppRes::Str::notice_conf_title),
                                        AppRes::ToText(AppRes::Str::notice_conf_desc));
    notifications.ClearAll();
    // The start of the visit, from which ReserveNotice measures.
    m_StartTime = AppTime::UnixTime();

    ShaderGlobals::Set("_WorldCurvature", AppDef::WorldCurvature);
    Application::Current().onSuspend.Add(*this, [this] { OnSuspend(); });
    Application::Current().onResume.Add(*this, [this] { OnResume(); });
}

void AppManager::Tick() {
    UIShaderUpdater::UpdateUIShader();
}

void AppManager::OnSuspend() {
    ReserveNotice();
    if (IScenePresenter* presenter = ActivePresenter()) presenter->OnSuspend();
}

void AppManager::OnResume() {
    m_StartTime = AppTime::UnixTime();
    LocalNotificationManager::Instance().ClearAll();
    if (IScenePresenter* presenter = ActivePresenter()) presenter->OnResume();
}

void AppManager::ReserveNotice() const {
    using enum AppRes::Str;
    constexpr int Day = 86400;
    constexpr std::pair<int, AppRes::Str> reminders[] = {
        {1, notice_lets_go}, {3, notice_comeback1}, {7, notice_comeback2}, {14, notice_comeback2}};

    // How far the visit's length is from the nearest whole number of days.
    int excess = static_cast<int>(AppTime::UnixTime() - m_StartTime) % Day;
    // This puts the reminders at the time of day at which the visit began. After half an hour the
    // excess is 1800 and the first comes in 84600 seconds. After 23 hours it is 82800 - 86400 =
    // -3600, so the first comes in 90000 seconds, 48 hours after the start. The excess stays below
    // half a day, so no delay drops under 12 hours.
    if (excess >= Day / 2) excess -= Day;
    for (const auto& [days, message] : reminders) {
        LocalNotificationManager::Instance().AddSchedule(AppRes::ToText(notice_title), AppRes::ToText(message), 1,
                                                         days * Day - excess);
    }
}

void AppManager::SetSystemSound(const SystemSetting& setting) {
    SoundPlayer::SetVolume(SoundPlayer::Track::SE, setting.volumeSE);
    SoundPlayer::SetVolume(SoundPlayer::Track::BGM, setting.volumeBGM);
}

void AppManager::SetDeviceSetting(const SystemSetting& setting) {
    DeviceUtil::SetVibration(setting.isVibration);
}

AppManager::LinkOpening AppManager::ShowPrivacyPolicy() {
    return OpenLink(AppConfig::Current().URLPrivacyPolicy, AppRes::PathPrivacyPages);
}

std::string AppManager::PrivacyPolicyFile() {
    return OwnPage(AppConfig::Current().URLPrivacyPolicy, AppRes::PathPrivacyPages);
}

std::string AppManager::DeveloperPageFile() {
    return OwnPage(AppConfig::Current().URLDeveloperPage, AppRes::PathDeveloperPages);
}

AppManager::LinkOpening AppManager::ShowStorePage() {
    return OpenLink(AppConfig::Current().URLStorePage);
}

AppManager::LinkOpening AppManager::ShowReviewPage() {
    return OpenLink(AppConfig::Current().URLReviewPage);
}

AppManager::LinkOpening AppManager::ShowStoreDeveloperPage() {
    return OpenLink(AppConfig::Current().URLDeveloperPage, AppRes::PathDeveloperPages);
}

bool AppManager::HasReviewStore() {
    return Outside<ReviewService>().HasStore();
}

bool AppManager::CanAskForReview() {
    return HasReviewStore() || !AppConfig::Current().URLReviewPage.empty();
}

// Returns at once; the answer comes through the callback. A failed request goes back to
// Unprepared, so the next ShowReview asks again.
void AppManager::PrepareReview() {
    AppManager& app = Instance();
    app.m_Review = Review::Preparing;
    Outside<ReviewService>().Request(
        Bind(app, [&app](bool isReady) { app.m_Review = isReady ? Review::Ready : Review::Unprepared; }));
}

void AppManager::ShowReview(Action onClose) {
    Instance().StartRoutine(Instance().WaitForReview(std::move(onClose)));
}

// Runs onClose whether or not a review could be shown, so a caller can continue its flow from
// there.
Routine AppManager::WaitForReview(Action onClose) {
    if (m_Review == Review::Unprepared) PrepareReview();
    while (m_Review == Review::Preparing) co_await NextFrame();

    if (m_Review == Review::Ready) {
        // A prepared review serves for one launch. Resetting the state first makes the next
        // ShowReview request a new one.
        m_Review = Review::Unprepared;
        const Completion hasEnded;
        Outside<ReviewService>().Launch(hasEnded.Callback());
        co_await hasEnded;
    }
    if (onClose) onClose();
}

// The horizontal angle grows from 75 degrees at 9:16 to 90 at 3:4 and stays at those ends beyond
// them. The result is the vertical angle, about 107.5 degrees at 9:16 and 106.3 at 3:4.
float AppManager::GetFieldOfView(float aspectRatio) {
    const float widening = Clamp01((aspectRatio - AspectRatio_16_9) / (AspectRatio_4_3 - AspectRatio_16_9));
    return HorizontalToVerticalFov(Lerp(BaseHorizontalFov, BaseHorizontalFov_4_3, widening), aspectRatio);
}

// The tangents of the half angles are in proportion to the screen's sides; the angles themselves
// are not, so they cannot simply be divided by the aspect ratio.
float AppManager::HorizontalToVerticalFov(float horizontalFov, float aspectRatio) {
    return glm::degrees(2 * std::atan(std::tan(glm::radians(horizontalFov) / 2) / aspectRatio));
}

float AppManager::GetOrthographicSize(float aspectRatio) {
    return aspectRatio < AspectRatio_16_9 ? BaseOrthSize * AspectRatio_16_9 / aspectRatio : BaseOrthSize;
}

float AppManager::GetPuzzleCameraLift(float aspectRatio) {
    // The board's camera shows as many world units to a pixel on every narrow screen as on the base one.
    const float unitsPerPixel = 2 * BaseOrthSize / AppDef::ScreenBaseHeight;
    // Lifting the camera by the growth in size alone would keep the lower edge where it was; the
    // last term takes some back so that the board rises on the screen. At 0.45 that is 4.75 - 3.8
    // - 38.4 * 0.0059375 = 0.722.
    return GetOrthographicSize(aspectRatio) - BaseOrthSize - GetBoardRise(aspectRatio) * unitsPerPixel;
}

// In interface pixels, the share of the extra height that goes below the board: 0.12 * (1600 -
// 1280) = 38.4 at 0.45, and 0 from 9:16 upward.
float AppManager::GetBoardRise(float aspectRatio) {
    constexpr float ShareBelowBoard = 0.12f;
    return ShareBelowBoard * (GetScreenHeight(aspectRatio) - AppDef::ScreenBaseHeight);
}

float AppManager::GetScreenHeight(float aspectRatio) {
    return std::max<float>(AppDef::ScreenBaseHeight, AppDef::ScreenBaseWidth / aspectRatio);
}

float AppManager::GameSpeed() {
    return PerRun<Speed>().gameSpeed;
}

void AppManager::SetGameSpeed(float speed) {
    PerRun<Speed>().gameSpeed = std::clamp(speed, MinGameSpeed, MaxGameSpeed);
    // At a scale of 0 the speed is only stored, so changing it does not end a pause;
    // ResumeTimeScale applies it later.
    if (Time::Scale() > 0) Time::SetScale(GameSpeed());
}

void AppManager::ResetGameSpeed() {
    // This also drops the saved scales, so a ResumeTimeScale still to come does nothing.
    PerRun<Speed>() = {};
    Time::SetScale(1);
}

void AppManager::SetTimeScale(float scale) {
    // Saved without the game speed, so that a change during the pause counts on return: at speed 2
    // the scale 2 is saved as 1, and if the speed is 1.5 by then, the scale resumes at 1.5. Nested
    // calls stack up and must be undone one by one.
    PerRun<Speed>().timeScales.push_back(Time::Scale() / GameSpeed());
    Time::SetScale(scale);
}

void AppManager::ResumeTimeScale() {
    auto& timeScales = PerRun<Speed>().timeScales;
    if (timeScales.empty()) return;
    Time::SetScale(timeScales.back() * GameSpeed());
    timeScales.pop_back();
}

}  // namespace loam
