// Helpers for tests of the models.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "gamestate/GameStateTest.h"
#include "gamestate/models/RuleError.h"

namespace loam {

using testing::ElementsAre;
using testing::IsEmpty;

// The message with which a model refuses the call. A refusal that has changed a row fails the test.
inline std::string RefusalOf(const std::function<void()>& call) {
    const std::string before = DBModel::Instance().ExportTables();
    try {
        call();
    } catch (const RuleError& error) {
        EXPECT_EQ(DBModel::Instance().ExportTables(), before) << error.what();
        return error.what();
    }
    return "not refused";
}

// One value of every entry of a list.
template <class List, class Get>
auto Column(const List& list, Get get) {
    std::vector<std::decay_t<decltype(std::invoke(get, *list.begin()))>> values;
    for (const auto& entry : list) values.push_back(std::invoke(get, entry));
    return values;
}

}  // namespace loam
