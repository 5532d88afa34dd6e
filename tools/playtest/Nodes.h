// What a player can see and reach on the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace loam::playtest {

class Driver;

// A path is node names joined with '/', each somewhere below the one before; "name#2" is the second of that name.
// Only nodes that are active and not faded out count. Null when there is none.
Object* FindShown(std::string_view path);
// Whether the node is active and neither it nor an ancestor has faded out.
bool IsShown(const Object& node);
// The middle of an interface node, as a screen point.
Vec2 ScreenCenter(const Object& node);
// Its rectangle on the screen, in pixels.
Rect ScreenRect(const Object& node);
// Why a tap on the middle of the node would not reach it, or would be refused; empty when it would work.
std::string TapObstacle(std::string_view path);
std::string TapObstacle(const Object& node);
// Turns the wheel over the node's scroll view until the node can be tapped.
void ScrollTo(Driver& driver, const Object& node);
// For a list that has cells only for the rows in sight: unless `find` answers at once, turns the wheel over the first
// scroll view on or below the shown node `path` from the list's top to its end, until it does. Null when it never does.
const Object* SeekInList(Driver& driver, std::string_view path, const std::function<const Object*()>& find);
// The texts of the labels shown on and below a node, without markup, a line each.
std::string ShownText(const Object& node);

}  // namespace loam::playtest
