/*
 * Drives the popups as a player would: a test adds a popup layout to the view, shows it, lets the
 * transition run out, then taps or drags parts found by node name. Callbacks and sounds write
 * words to m_Log, or a setting is filled in, and the outcome is compared in order. Actions meant
 * for a popup at rest need a Settle after the show; where that is left out, the next statement
 * runs inside the transition. The last fixture shows the popups again at several screen sizes and
 * checks layout rules on their parts.
 */
#include "ToolkitTest.h"
#include "engine/resources/Resources.h"
#include "framework/ui/popups/AddSubtractPopup.h"
#include "framework/ui/popups/ConfigPopup.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/ui/popups/HelpPopup.h"
#include "framework/ui/popups/PrivacyPolicyPopup.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A spot in the screen corner, outside the popup bodies. What a tap here does depends on the
// popup: settings and hints close, while a question and the privacy agreement stay open.
const Vec2 Backdrop(8, 8);

// Records the steps in order of arrival instead of computing a number from them, so a test can
// count and compare them.
class Counter : public AddSubtractPopup {
public:
    std::vector<int> deltas;

private:
    // Overriding replaces the inherited setup, so the hint's own events must be set up by an
    // explicit call before the add and subtract ones.
    void SetupEvent() override {
        HintPopup::SetupEvent();
        SetupAddSubtranctEvent();
    }
    void OnCalcNumber(int delta) override { deltas.push_back(delta); }
};
// Registration is what lets the XML below name Counter as a component.
LOAM_REGISTER(Counter);
constexpr auto CounterXml =
    R"(<Object use="Layouts/Popups/AddSubtractPopup"><Counter useScaleUpInKeepDown="true"/></Object>)";

class PopupTest : public ToolkitTest<> {
protected:
    void TapButton(std::string_view name) { Tap(Part<UIButton>(name)); }
};

// Four questions give four answers: Yes after a backdrop tap that changes nothing, No by button,
// Yes cut short by the next question, and No from hiding without a choice.
TEST_F(PopupTest, AQuestionIsAnsweredNoUnlessYesIsTapped) {
    auto& popup = AddPopup<ConfirmPopup>("ConfirmPopup");
    const auto ask = [&] {
        popup.ShowConfirm(&m_View, "Sure?", [&](auto answer) { m_Log.emplace_back(EnumName(answer)); });
        Settle();
    };
    ask();
    Tap(Backdrop);
    TapButton("btnYes");
    ask();
    TapButton("btnNo");
    ask();
    // The finger is used directly because the fixture's Tap would settle for half a second, and
    // the fade-out has to be still running at the assertion below.
    m_Finger.Tap(Part<UIButton>("btnYes"));
    RunFor(0.2f);
    ASSERT_TRUE(popup.IsFadeOutNow());
    // Asking again during the fade must deliver the pending Yes exactly once and leave the new
    // question open.
    ask();
    // No button was touched for this fourth question, so the quick hide itself has to answer No.
    popup.HideQuick();
    popup.ShowMessage(&m_View, "Done.", Note("read"));
    Settle();
    EXPECT_FALSE(Part<UIButton>("btnYes").IsVisible());
    TapButton("btnOk");
    EXPECT_THAT(m_Log, ElementsAre("Yes", "No", "Yes", "No", "read"));
    EXPECT_FALSE(m_View.IsLocked());
}

TEST_F(PopupTest, SettingsAreReportedAsTheyChange) {
    auto& popup = AddPopup<ConfigPopup>("ConfigPopup");
    SystemSetting setting;
    popup.onChangeSetting.Add(m_View, [&](SystemSetting& changed, bool isDevice) {
        m_Log.push_back(isDevice ? "device" : "change");
        // The stored language is one above the enum value, and 0 selects nothing here. The last
        // button stores 5, which becomes enum value 4.
        if (changed.language > 0) AppText::Instance().SetLanguage(static_cast<AppRes::Language>(changed.language - 1));
    });
    popup.ShowConfig(&m_View, setting, [&](SystemSetting&) { m_Log.push_back("closed"); });
    Settle();
    // Sound logging starts after the popup has opened, so its opening adds nothing to the log
    // compared below.
    LogSounds();

    m_Finger.Drag(Part<UISlider>("sliderSound"), Vec2(719, 900), 1);
    m_Finger.Drag(Part<UISlider>("sliderBGM"), Vec2(0, 900), 1);
    // Both sliders report a change, but the sound slider also plays a sample at its new volume
    // while the music slider plays none.
    EXPECT_THAT(TakeLog(), ElementsAre("change", "se_itemget", "change"));
    TapButton("tglVibration");
    const auto languages = Part<UIScrollRect>("scrLanguage").Content().GetAllInChildren<SelectIndexButton>();
    Tap(*languages.back());
    // The caption follows at once because the listener above switches AppText; the popup stays
    // open and is retranslated in place.
    EXPECT_EQ(Part<Label>("lblCaption").Text(), "Ajustes");
    EXPECT_EQ(std::ranges::count_if(languages, &SelectIndexButton::IsSelected), 1);
    Tap(Backdrop);
    EXPECT_THAT(TakeLog(), ElementsAre("se_select", "device", "se_select", "change", "se_cancel", "device", "closed"));
    // This is the caller's own object: the popup writes into the setting passed to ShowConfig, so
    // it must outlive the showing.
    EXPECT_EQ(setting, (SystemSetting{.volumeSE = 1, .volumeBGM = 0, .language = 5, .isVibration = false}));
}

TEST_F(PopupTest, TheSlidersWaitForThePopupToRestAtEveryShowing) {
    auto& popup = AddPopup<ConfigPopup>("ConfigPopup");
    SystemSetting setting;
    // Two opposite targets make sure that at least one differs from the default volume, and the
    // second pass shows that the wait is renewed when the popup is reused.
    for (const float target : {1.f, 0.f}) {
        popup.ShowConfig(&m_View, setting);
        // No Settle comes before these drags, so they hit a popup that is still moving in and must
        // leave the setting untouched.
        m_Finger.Drag(Part<UISlider>("sliderSound"), Vec2(719 * target, 900), 1);
        m_Finger.Drag(Part<UISlider>("sliderBGM"), Vec2(719 * target, 900), 1);
        EXPECT_EQ(setting, SystemSetting{}) << "while moving in, towards " << target;
        Settle();
        m_Finger.Drag(Part<UISlider>("sliderSound"), Vec2(719 * target, 900), 1);
        m_Finger.Drag(Part<UISlider>("sliderBGM"), Vec2(719 * target, 900), 1);
        EXPECT_EQ(setting.volumeSE, target);
        EXPECT_EQ(setting.volumeBGM, target);
        Tap(Backdrop);
        // Back to defaults while the popup is closed, so the comparison in the next pass starts
        // from a known value.
        setting = {};
    }
}

TEST_F(PopupTest, HelpTurnsItsPagesAndStartsAtTheTop) {
    AppText::Instance().SetLanguage(AppRes::Language::Spanish);
    auto& popup = AddPopup<HelpPopup>("HelpPopup");
    const auto& list = Part<UIScrollRect>("scrHelp");
    popup.ShowHelp(&m_View, Note("closed"));
    Settle();
    EXPECT_EQ(Part<Label>("lblHelp").Text(), Resources::Read("Help/help01_es"));
    EXPECT_FALSE(Part<UIButton>("btnPrev").IsInteractable());
    // Scrolls away from the top first; otherwise the check for position 1, the top, after turning
    // the page would prove nothing.
    m_Finger.Drag(list, Vec2(360, 900));
    ASSERT_LT(list.NormalizedPosition().y, 0.9f);

    TapButton("btnNext");
    // The language is still Spanish, yet the second page shows the English text, so the fallback
    // is decided page by page.
    EXPECT_EQ(Part<Label>("lblHelp").Text(), Resources::Read("Help/help02_en"));
    EXPECT_EQ(Part<Label>("lblPage").Text(), "2/2");
    EXPECT_NEAR(list.NormalizedPosition().y, 1, 0.001f);
    EXPECT_FALSE(Part<UIButton>("btnNext").IsInteractable());
    TapButton("btnClose");
    EXPECT_THAT(m_Log, ElementsAre("closed"));

    // With the Spanish first page taken away, showing the popup must leave an empty label rather
    // than fail or keep the old text.
    Resources::Overlay("Help/help01_es", std::nullopt);
    popup.ShowHelp(&m_View);
    EXPECT_THAT(Part<Label>("lblHelp").Text(), IsEmpty());
}

TEST_F(PopupTest, PrivacyChoicesComeBackOnClosing) {
    auto& popup = AddPopup<PrivacyPolicyPopup>("PrivacyPolicyPopup");
    std::optional<PrivacySetting> result;
    const auto keep = [&](const PrivacySetting& setting) { result = setting; };
    popup.onShowPrivacyPolicy.Add(m_View, Note("policy"));

    popup.ShowAgree(&m_View, {}, false, keep);
    Settle();
    TapButton("tglOptInFirebase");
    TapButton("btnPrivacyPolicy");
    Tap(Backdrop);
    TapButton("btnClose");
    // Neither opening the policy, nor the backdrop, nor the place of the close button may deliver
    // a result; it takes the agree button.
    EXPECT_FALSE(result);
    TapButton("btnAgree");
    EXPECT_EQ(result, (PrivacySetting{true, false, true}));
    EXPECT_THAT(m_Log, ElementsAre("policy"));

    popup.ShowSetting(&m_View, {true, true, false}, true, keep);
    Settle();
    EXPECT_FALSE(Part<UIPanel>("pnlSettingAds").IsVisible());
    TapButton("btnClose");
    // In settings mode closing does deliver the result. The first member went in as true and comes
    // back false, while the other two return unchanged.
    EXPECT_EQ(result, (PrivacySetting{false, true, false}));
}

TEST_F(PopupTest, AHintPointsAtItsPlaceAndStaysOnScreen) {
    auto& popup = AddPopup<HintPopup>("HintPopup");
    const Object &balloon = *m_Canvas.Find("rtAction"), &arrow = *m_Canvas.Find("imgHintArrow");
    const auto show = [&](Vec2 place) {
        popup.ShowHint(&m_View, Vec3(place, 0), "A short hint.", Note("closed"));
        Settle();
    };
    // Places are in canvas units from the centre, so the 720 by 1280 screen ends at 360 sideways
    // and 640 upwards.
    show({40, -100});
    EXPECT_EQ(arrow.Position(), Vec3(40, -100, 0));
    Tap(Backdrop);
    show({359, 0});
    EXPECT_FLOAT_EQ(balloon.WorldRect().Max().x, 360);
    // The arrow is held back too: a place at 359 leaves it at 350, inside the balloon's edge.
    EXPECT_FLOAT_EQ(arrow.Position().x, 350);
    Tap(balloon);
    // Only 10 units remain above this place, so the balloon is pushed down from the top edge over
    // its own place and the arrow is switched off.
    show({0, 630});
    EXPECT_FLOAT_EQ(balloon.WorldRect().Max().y, 640);
    EXPECT_FALSE(arrow.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("closed", "closed"));
}

TEST_F(PopupTest, AHintThatWouldCoverAFixedButtonHangsBelowItsPlace) {
    const Object& close = Add(R"(<Object name="btnClose" use="Layouts/Kit/CloseButton" pos="250 500"/>)");
    Add(R"(<Object name="btnLow" use="Layouts/Kit/CloseButton" pos="250 -500"/>)");
    Add(R"(<Object name="list" use="Layouts/Kit/ScrollList" anchor="center" size="600 300" pos="0 150">
             <Edit node="content"><Object name="row" use="Layouts/Kit/Button"/></Edit>
           </Object>)");
    auto& popup = AddPopup<HintPopup>("HintPopup");
    const Object &balloon = *m_Canvas.Find("rtAction"), &arrow = *m_Canvas.Find("imgHintArrow"),
                 &up = *m_Canvas.Find("imgHintArrowUp"), &body = *m_Canvas.Find("imgHintTop");
    const auto show = [&](Vec2 place) {
        popup.ShowHint(&m_View, Vec3(place, 0), "A short hint.");
        Settle();
    };
    // Rectangles that merely share an edge do not count as overlapping, which matters below where
    // the balloon rests exactly on a button.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.Intersect(b).size.x > 0 && a.Intersect(b).size.y > 0;
    };
    // Above this place the balloon would run into the button at height 500, so it hangs below and
    // the upward arrow touches 380 with its tip.
    show({250, 380});
    EXPECT_FALSE(arrow.IsActive());
    ASSERT_TRUE(up.IsActive());
    EXPECT_FLOAT_EQ(up.WorldRect().Center().x, 250);
    EXPECT_FLOAT_EQ(up.WorldRect().Max().y, 380);
    EXPECT_LT(body.WorldRect().Max().y, 380);
    EXPECT_FALSE(overlaps(balloon.WorldRect(), close.WorldRect()));
    Tap(Backdrop);

    // Buttons of a scrolling list may lie under it, and above its place it points down again.
    show({0, 150});
    // Asserted first, because the case means nothing unless the balloon really covers a row.
    ASSERT_TRUE(overlaps(balloon.WorldRect(), m_Canvas.Find("row")->WorldRect()));
    EXPECT_EQ(arrow.Position(), Vec3(0, 150, 0));
    EXPECT_FALSE(up.IsActive());
    EXPECT_GE(body.WorldRect().min.y, 150);
    Tap(Backdrop);

    // With no clear room below either, it takes the nearest clear place and points at nothing.
    show({250, -600});
    EXPECT_FALSE(overlaps(balloon.WorldRect(), m_Canvas.Find("btnLow")->WorldRect()));
    // The low button sits at -500, above the place at -600, so the balloon ends up standing on
    // that button's top edge.
    EXPECT_FLOAT_EQ(balloon.WorldRect().min.y, m_Canvas.Find("btnLow")->WorldRect().Max().y);
    EXPECT_FALSE(arrow.IsActive());
    EXPECT_FALSE(up.IsActive());
}

TEST_F(PopupTest, ACounterRepeatsWhileItsButtonIsHeldAndInteractable) {
    auto& popup = Add<Counter>(CounterXml);
    auto& plus = Part<UIButton>("btnPlus");
    popup.ShowHint(&m_View, Vec3(0), "How many?");
    Settle();
    TapButton("btnMinus");
    EXPECT_THAT(std::exchange(popup.deltas, {}), ElementsAre(-1));

    m_Finger.Down(plus);
    RunFor(3.2f);
    // Holding speeds up in stages: within 3.2 seconds there are ten steps of 1 and ten of 2, and
    // the last step is already 4.
    EXPECT_EQ(std::ranges::count(popup.deltas, 1), 10);
    EXPECT_EQ(std::ranges::count(popup.deltas, 2), 10);
    EXPECT_EQ(std::exchange(popup.deltas, {}).back(), 4);
    // Disabled with the finger still down: the repeat must stop, and lifting the finger must not
    // add a step or close the popup.
    plus.SetInteractable(false);
    Settle();
    m_Finger.Up();
    EXPECT_THAT(popup.deltas, IsEmpty());
    EXPECT_TRUE(popup.IsVisible());
}

// Every popup in every language, on the narrowest, the usual and the widest screen.
class PopupPictureTest : public ToolkitTest<RenderTest> {
protected:
    // Takes the show as a callback because the popup has to be laid out anew for each size and
    // language, after both are set.
    void Check(std::string_view name, UIView& popup, const Action& show) {
        for (int language = 0; language < AppRes::LanguageCount; ++language) {
            for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(540, 1260), Vec2i(768, 1024)}) {
                const std::string label = fmt::format("{}.{}.{}", name, language, size.x);
                SCOPED_TRACE(label);
                AttachDisplay(size);
                AppText::Instance().SetLanguage(static_cast<AppRes::Language>(language));
                Step();
                show();
                Settle();
                for (const Object* object : popup.GetObject().Tree()) CheckPart(*object);
                // Pictures are limited to the usual width in each language plus the first language
                // at the other sizes; config.1.540 is checked but not rendered.
                if (size.x == 720 || language == 0) Render(label);
                // Hides without a transition so the next round starts from a closed popup.
                popup.HideQuick();
            }
        }
    }

    void CheckPart(const Object& object) {
        SCOPED_TRACE(object.Path());
        if (const auto* label = object.Get<Label>()) {
            EXPECT_FALSE(label->IsOverflowing());
            EXPECT_THAT(label->MissingCharacters(), IsEmpty());
            EXPECT_GE(label->FittedFontSize(), 22);
            // Looks at the first character of a line, which must not be a Japanese long mark,
            // small kana or closing punctuation. An empty line passes.
            for (const TextLine& line : label->Lines())
                EXPECT_EQ(label->Characters().substr(line.begin, 1).find_first_of(U"ーッャュョっゃゅょ、。"),
                          std::u32string::npos);
        }
        if (object.Get<UIButton>() || object.Get<UISlider>()) {
            // The shorter side counts for the touch size, and a control cut by the canvas edge
            // fails because its intersection is smaller than itself.
            EXPECT_GE(std::min(object.Size().x, object.Size().y), 72);
            EXPECT_EQ(m_Canvas.WorldRect().Intersect(object.WorldRect()), object.WorldRect());
        }
    }

    // Called inside the show callbacks, so it returns the text of the language set for that round.
    static std::string LongText() { return AppRes::ToText(AppRes::Str::about_collected_data); }
};

TEST_F(PopupPictureTest, EveryPopupFits) {
    Add(R"(<Object anchor="stretch"><Image color="#8ecb62"/></Object>)");
    SystemSetting setting;
    auto& config = AddPopup<ConfigPopup>("ConfigPopup");
    Check("config", config, [&] { config.ShowConfig(&m_View, setting); });
    auto& confirm = AddPopup<ConfirmPopup>("ConfirmPopup");
    Check("confirm", confirm, [&] { confirm.ShowConfirm(&m_View, LongText()); });
    auto& help = AddPopup<HelpPopup>("HelpPopup");
    Check("help", help, [&] { help.ShowHelp(&m_View); });
    auto& privacy = AddPopup<PrivacyPolicyPopup>("PrivacyPolicyPopup");
    Check("agree", privacy, [&] { privacy.ShowAgree(&m_View, {true, false, true}, false); });
    Check("privacy", privacy, [&] { privacy.ShowSetting(&m_View, {}, true); });
    auto& hint = AddPopup<HintPopup>("HintPopup");
    Check("hint", hint, [&] { hint.ShowHint(&m_View, Vec3(250, 0, 0), LongText()); });
    auto& counter = Add<Counter>(CounterXml);
    // Counter never writes a number itself, so the label gets a two-digit one by hand.
    Part<Label>("lblNumber").SetText("12");
    Check("counter", counter, [&] { counter.ShowHint(&m_View, Vec3(0), AppRes::ToText(AppRes::Str::help)); });
}

}  // namespace
}  // namespace loam
