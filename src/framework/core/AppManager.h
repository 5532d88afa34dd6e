// The application object. It outlives every scene, schedules the return reminders, passes suspend and resume on to the
// active presenter, and keeps the stack of time scales that makes pauses nest.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/Settings.h"
#include "framework/core/Singleton.h"

namespace loam {

class AppManager : public SingletonBehaviour<AppManager> {
public:
    static constexpr float MinGameSpeed = 1, MaxGameSpeed = 10;

    // When this visit began, in Unix seconds of the application clock. Reminders fire at that time of day.
    std::int64_t StartTime() const { return m_StartTime; }
    void SetAppStartTime(std::int64_t unixTime) { m_StartTime = unixTime; }

    static void SetSystemSound(const SystemSetting& setting);
    static void SetDeviceSetting(const SystemSetting& setting);

    // What became of a link: none was configured, the system's opener took it, the opener refused it, or the system
    // has no browser to show it.
    enum class LinkOpening { None, Handed, Refused, NoBrowser };

    // Without an address in config/app.json, these two open the game's own page in the current language.
    static LinkOpening ShowPrivacyPolicy();
    static LinkOpening ShowStoreDeveloperPage();
    // The game's own file that these two open, empty where an address is configured.
    static std::string PrivacyPolicyFile();
    static std::string DeveloperPageFile();
    // A link that is not configured does nothing.
    static LinkOpening ShowStorePage();
    static LinkOpening ShowReviewPage();

    // A review can be given when there is a store to show its flow or a configured page to write it on; the game
    // asks for none otherwise.
    static bool CanAskForReview();
    static bool HasReviewStore();
    static void PrepareReview();
    // Calls back exactly once, whether or not the store showed anything.
    static void ShowReview(Action onClose);

    // The aspect ratio is width / height. Both keep the width of the view on narrow screens.
    static float GetFieldOfView(float aspectRatio);
    static float HorizontalToVerticalFov(float horizontalFov, float aspectRatio);
    static float GetOrthographicSize(float aspectRatio);
    // How far the board's camera rises above its place at 720 x 1280, so that the board stands `GetBoardRise` above
    // the bottom edge on narrow screens and the battle above it takes the rest of the extra height.
    static float GetPuzzleCameraLift(float aspectRatio);
    // In interface pixels: on a screen taller than 9:16, the small share of the extra height that goes below the
    // board, the room that a thumb keeps above the bottom edge of a tall phone; the field above takes the rest.
    static float GetBoardRise(float aspectRatio);
    // The height of the screen in interface pixels, which are as wide as the base screen's on narrow screens.
    static float GetScreenHeight(float aspectRatio);

    static float GameSpeed();
    // A paused game stays paused.
    static void SetGameSpeed(float speed);
    static void ResetGameSpeed();
    // Each of these two is undone by one ResumeTimeScale.
    static void SetTimeScale(float scale);
    static void PauseTimeScale() { SetTimeScale(0); }
    static void ResumeTimeScale();

protected:
    void OnAwake() override;
    void Tick() override;

private:
    enum class Review { Unprepared, Preparing, Ready };

    void OnSuspend();
    void OnResume();
    void ReserveNotice() const;
    Routine WaitForReview(Action onClose);

    std::int64_t m_StartTime = 0;
    Review m_Review = Review::Unprepared;
};

}  // namespace loam
