/*
 * Holds the one event for typed text, made on first use in each run.
 */
#include "engine/input/Typing.h"

#include "engine/core/PerRun.h"

namespace loam::Typing {
namespace {

struct Keyboard {
    Event<std::string_view> onText;
};

}  // namespace

Event<std::string_view>& OnText() {
    return PerRun<Keyboard>().onText;
}

}  // namespace loam::Typing
