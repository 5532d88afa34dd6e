#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "framework/core/AppText.h"
#include "screens/events/TutorialHost.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

// The lessons talk over the board and the popups that they teach, so they must say little: all of them together
// fill at most this many pages of the talk window, each of at most this many lines, in every language.
constexpr int MostPages = 28;
constexpr size_t MostLines = 3;
// Texts that the home puts in place of a lesson's page, to ask for what its hand points at then: each is held to the
// same lines, and counts for none of the pages, as it replaces one.
constexpr std::string_view InPlaceOfPages[] = {"talk_camp_party"};

struct LessonTalkTest : EngineTest {
    // The label's text as it is laid out, a line on each.
    static std::string Lines(const Label& label) {
        std::string lines;
        for (const TextLine& line : label.Lines())
            lines += "\n  " + Utf8::Encode(std::u32string_view(label.Characters())
                                               .substr(static_cast<size_t>(line.begin),
                                                       static_cast<size_t>(line.visibleEnd - line.begin)));
        return lines;
    }
};

TEST_F(LessonTalkTest, EveryLanguageTellsAllLessonsInFewShortPages) {
    Object& host = Spawn(R"(<Object use="Layouts/Events/TutorialHost"/>)");
    Step();
    Label& label = *host.Find("lblTalk")->Get<Label>();
    const float height = label.GetObject().Size().y;
    ASSERT_GT(height, 0);

    const auto scripts = Resources::List("Database/eventScripts");
    ASSERT_FALSE(scripts.empty());
    for (int language = 0; language < AppRes::LanguageCount; ++language) {
        AppText::Instance().SetLanguage(static_cast<AppRes::Language>(language));
        const std::string_view file = AppRes::AppTexts[static_cast<size_t>(language)];
        int pages = 0;
        for (const std::string& script : scripts) {
            const int id = std::stoi(script.substr(script.rfind('/') + 1));
            for (const EventAction& action : EventScriptParser::GetEventActions(id)) {
                for (const TalkInfo& talk : action.talks) {
                    // As the window shows it: a page that does not fit is cut into more.
                    for (const std::string& page : label.Paginate(talk.talk, height)) {
                        ++pages;
                        label.SetText(page);
                        EXPECT_LE(label.Lines().size(), MostLines) << file << ", script " << id << ":" << Lines(label);
                    }
                }
            }
        }
        EXPECT_LE(pages, MostPages) << file;
        for (const std::string_view key : InPlaceOfPages) {
            const std::string text = AppText::GetStr(key);
            ASSERT_FALSE(text.empty()) << file << ", " << key;
            const std::vector<std::string> cut = label.Paginate(text, height);
            EXPECT_EQ(cut.size(), 1u) << file << ", " << key;
            for (const std::string& page : cut) {
                label.SetText(page);
                EXPECT_LE(label.Lines().size(), MostLines) << file << ", " << key << ":" << Lines(label);
            }
        }
    }
}

}  // namespace
}  // namespace loam
