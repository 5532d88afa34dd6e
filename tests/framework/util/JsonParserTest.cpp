/*
 * Checks that structs are written and read as JSON by their LOAM_JSON_FIELDS list, and how faulty
 * input is met. The plain Decode passes over nulls and unknown members, while strict mode refuses
 * both and names the row and field at fault. Nesting depth is limited in a separate test, where an
 * unknown member carries the brackets.
 */
#include <gmock/gmock.h>

#include "engine/core/JsonText.h"
#include "framework/util/JsonParser.h"

namespace loam {
namespace {

enum class Mood { Calm, Grumpy };

struct Spot {
    float x = 0, y = 2;
    LOAM_JSON_FIELDS(Spot, x, y)
};

// Some defaults differ from zero, such as id at 7 and a Spot's y at 2, so a member that was
// wrongly cleared shows up in a comparison.
struct Sprout {
    int id = 7;
    std::int64_t born = 0;
    bool isAwake = false;
    Mood mood = Mood::Calm;
    std::string name;
    std::optional<std::string> note;
    Spot home;
    std::vector<Spot> route;
    LOAM_JSON_FIELDS(Sprout, id, born, isAwake, mood, name, note, home, route)
};

TEST(JsonParser, WritesCompactlyInListOrderAndReadsBack) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if 64-bit
    // integers stay integers throughout.
    const Sprout sprout{-1, 9007199254740993, true, Mood::Grumpy, "a\"[\n芽", {}, {0.1f, 3}, {{}, {-1e-7f, 1.5f}}};
    const std::string json = JsonParser::Encode(sprout);
    EXPECT_EQ(json, R"({"id":-1,"born":9007199254740993,"isAwake":true,"mood":1,"name":"a\"[\n芽","note":null,)"
                    R"("home":{"x":0.1,"y":3.0},"route":[{"x":0.0,"y":2.0},{"x":-1e-07,"y":1.5}]})");
    // Zero bytes after the text are ignored, but the strict cases below show that anything
    // following such a zero is a parse error.
    EXPECT_EQ(JsonParser::Decode<Sprout>(json + '\0' + '\0'), sprout);
}

TEST(JsonParser, MissingNullAndUnknownMembersLeaveDefaults) {
    EXPECT_EQ(JsonParser::Decode<Sprout>(R"({"name":null,"home":null,"route":null,"other":[1]})"), Sprout{});
}

TEST(JsonParser, FaultsNameTheirPlace) {
    // The numbers lie just outside their types: 2147483648 is one above the 32-bit maximum,
    // 9223372036854775808 one above the 64-bit one, and 1e39 is past the largest float. Rows count
    // from 1.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{},{"id":"1"}])", "row 2: id: expected a 32-bit integer"},
        {R"([{"id":2147483648}])", "row 1: id: "},
        {R"([{"id":1.5}])", "row 1: id: "},
        {R"([{"id":null}])", "row 1: id: "},
        {R"([{"born":9223372036854775808}])", "row 1: born: "},
        {R"([{"name":1}])", "row 1: name: "},
        {R"([{"home":{"x":1e39}}])", "row 1: home: x: "},
        {R"([{"route":[{"z":1}]}])", "row 1: route: row 1: z: unknown field"},
        {"[{},null]", "row 2: "},
        {"[[]]", "row 1: expected an object"},
        {"{}", "expected an array"},
        {"null", "not null"},
        {std::string("[]\0x", 4), "parse error"},
    };
    for (const auto& fault : cases)
        EXPECT_THAT([&] { JsonParser::DecodeList<Sprout>(fault.first, JsonMode::Strict); },
                    testing::ThrowsMessage<JsonError>(testing::HasSubstr(fault.second)))
            << fault.first;
}

TEST(JsonParser, RefusesNestingThatNoFileNeeds) {
    // The object around the member adds one level, so MostDepth - 1 brackets just fit and
    // MostDepth are one too many.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const auto decode = [](const std::string& json) { return JsonParser::Decode<Sprout>(json); };
    // An unknown member is skipped, so that only its depth can refuse it.
    EXPECT_NO_THROW(decode(R"({"other":)" + nested(JsonText::MostDepth - 1) + "}"));
    for (const int depth : {JsonText::MostDepth, 100'000})
        EXPECT_THAT([&] { decode(R"({"other":)" + nested(depth) + "}"); },
                    testing::ThrowsMessage<JsonError>(testing::HasSubstr("nested deeper")))
            << depth;
    // Brackets inside a text are not nesting, and an escaped backslash does not hide the end of the text.
    EXPECT_EQ(decode(R"({"name":"\")" + std::string(100, '[') + R"("})").name, '"' + std::string(100, '['));
    // The name is two escaped backslashes, so the quote after them closes the text and the
    // brackets that follow count as nesting.
    EXPECT_THROW(decode(R"({"name":"\\\\","other":)" + nested(JsonText::MostDepth) + "}"), JsonError);
}

}  // namespace
}  // namespace loam
