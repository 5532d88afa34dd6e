#include <fmt/format.h>
#include <gtest/gtest.h>

#include "database/master/DBMArea.h"
#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "framework/core/AppText.h"
#include "gamestate/models/AppModel.h"
#include "screens/events/TutorialHost.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

// Every text that the talk window shows, in every language, at the top and at the bottom of the screen: each page
// as the window lays it out keeps its lines inside the text's box and clear of the mark that asks for a tap.
struct TalkMarkTest : EngineTest {
    struct Text {
        std::string where, text;
    };

    // The lessons' talks and the guide's words that the home shows in the same window.
    static std::vector<Text> Texts() {
        std::vector<Text> texts;
        for (const std::string& script : Resources::List("Database/eventScripts")) {
            const int id = std::stoi(script.substr(script.rfind('/') + 1));
            for (const EventAction& action : EventScriptParser::GetEventActions(id))
                for (const TalkInfo& talk : action.talks) texts.push_back({"script " + std::to_string(id), talk.talk});
        }
        DBMAreaCache areas;
        EXPECT_TRUE(areas.DecryptImport(AppModel::CryptKey()));
        for (const auto& area : areas.GetAllRecords())
            texts.push_back({area->info_key, AppText::GetStr(area->info_key)});
        for (const char* key : {"talk_lull", "talk_camp_party"}) texts.push_back({key, AppText::GetStr(key)});
        return texts;
    }

    // Each line that is shown, from the start of its first letter to the end of its last, as high as the line.
    static std::vector<std::pair<std::string, Rect>> ShownLines(const Label& label) {
        std::vector<std::pair<std::string, Rect>> lines;
        const Rect box = label.GetObject().LocalRect();
        float height = 0;
        for (const TextLine& line : label.Lines()) height += line.height;
        float top = box.Max().y - (box.size.y - height) / 2;
        for (const TextLine& line : label.Lines()) {
            top -= line.height;
            if (line.visibleEnd == line.begin) continue;
            const Vec3 low = label.GetObject().TransformPoint({box.min.x, top, 0});
            const Vec3 high = label.GetObject().TransformPoint({box.min.x + line.width, top + line.height, 0});
            const std::u32string_view shown(label.Characters());
            lines.push_back({Utf8::Encode(shown.substr(static_cast<size_t>(line.begin),
                                                       static_cast<size_t>(line.visibleEnd - line.begin))),
                             Rect{Vec2(low), Vec2(high - low)}});
        }
        return lines;
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    // A line may be wider than its box by the share that the layout allows for rounding.
    constexpr float Slack = 0.1f;
    return inner.min.x >= outer.min.x - Slack && inner.min.y >= outer.min.y - Slack &&
           inner.Max().x <= outer.Max().x + Slack && inner.Max().y <= outer.Max().y + Slack;
}

TEST_F(TalkMarkTest, EveryPageStaysInItsBoxAndClearOfTheMark) {
    Object& root = Spawn(R"(<Object use="Layouts/Events/TutorialHost"/>)");
    TutorialHost& host = *root.Get<TutorialHost>();
    Time::SetScale(0);
    Step();
    EventTalkPopup& popup = host.TalkPopup();
    const Label& label = *root.Find("lblTalk")->Get<Label>();
    const Object& mark = *root.Find("imgNext");
    const std::string name = EventScriptParser::ParseName("t");

    int pages = 0;
    for (int language = 0; language < AppRes::LanguageCount; ++language) {
        AppText::Instance().SetLanguage(static_cast<AppRes::Language>(language));
        const std::string_view file = AppRes::AppTexts[static_cast<size_t>(language)];
        for (const bool isTop : {false, true}) {
            for (const Text& text : Texts()) {
                bool isRead = false;
                popup.ShowTalk(
                    nullptr, TalkInfo::CreateTalks(name, text.text), [&] { isRead = true; }, {}, false, isTop);
                RunFor(0.5f);
                for (int page = 0; !isRead && page < 20; ++page, ++pages) {
                    popup.SkipTalk();
                    Step();
                    const Rect box = label.GetObject().WorldRect(), marked = mark.WorldRect();
                    for (const auto& [line, rect] : ShownLines(label)) {
                        const std::string at =
                            fmt::format("{}, {}, {}: \"{}\"", file, text.where, isTop ? "top" : "bottom", line);
                        EXPECT_TRUE(Inside(rect, box))
                            << at << " leaves the text's box: " << rect.Max().x << " past " << box.Max().x;
                        EXPECT_FALSE(Overlap(rect, marked))
                            << at << " runs under the mark: " << rect.Max().x << " past " << marked.min.x;
                    }
                    popup.NextTalk();
                    Step();
                }
                EXPECT_TRUE(isRead) << file << ", " << text.where;
            }
        }
    }
    EXPECT_GT(pages, 100);
}

}  // namespace
}  // namespace loam
