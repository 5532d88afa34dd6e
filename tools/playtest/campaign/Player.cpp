/*
 * Turns node paths into taps at a person's pace. Await looks at a node again and again and, while
 * something obstructs it, has Attend deal with one popup or prompt per look. Tap is Await followed
 * by TryTap, the single attempt that Attend also uses on its list of answers.
 */
#include "Player.h"

namespace loam::playtest {
namespace {

constexpr float SecondsToLook = 0.4f, SecondsAfterTap = 0.3f, LongestWait = 120;

constexpr std::string_view Answers[] = {
    "eventTalkPopup/pnlClickable",  "privacyPolicyPopup/btnAgree", "rewardPopup/btnClose",
    "rewardAdConfirmPopup/btnEarn", "loginBonusPopup/btnShowNext", "loginBonusPopup/btnClose",
    "reviewPopup/btnClose",         "confirmPopup/btnOk",
};
// These ask for a tap anywhere.
constexpr std::string_view Prompts[] = {"pnlTitle/pnlTapToPlay", "rewardPopup/pnlTap", "lootBoxResultPopup/pnlTap",
                                        "conditionPopup/pnlTap"};

}  // namespace

bool Player::TryTap(std::string_view path) {
    if (!IsReady(path)) return false;
    driver.Tap(ScreenCenter(*FindShown(path)));
    driver.Wait(SecondsAfterTap);
    return true;
}

bool Player::Attend() {
    if (std::ranges::any_of(Answers, std::bind_front(&Player::TryTap, this))) return true;
    // Unlike the answers, a prompt only has to be shown: it is tapped at its centre without asking
    // whether something obstructs it.
    for (const std::string_view path : Prompts) {
        if (const Object* prompt = FindShown(path)) {
            driver.Tap(ScreenCenter(*prompt));
            return true;
        }
    }
    return false;
}

void Player::Await(std::string_view path) {
    const double end = driver.GameSeconds() + LongestWait;
    for (bool wasReady = false;; driver.Wait(SecondsToLook)) {
        const std::string obstacle = TapObstacle(path);
        // The node must be free at two looks in a row, 0.4 seconds apart. One that is free once
        // and covered at the next look starts over.
        if (std::exchange(wasReady, obstacle.empty()) && obstacle.empty()) return;
        if (obstacle.empty()) continue;
        if (driver.GameSeconds() > end) throw Failure(obstacle);
        Attend();
    }
}

void Player::Tap(std::string_view path) {
    Await(path);
    TryTap(path);
}

void Player::TapEntry(const Object& entry) {
    ScrollTo(driver, entry);
    driver.Tap(ScreenCenter(entry));
    driver.Wait(SecondsAfterTap);
}

}  // namespace loam::playtest
