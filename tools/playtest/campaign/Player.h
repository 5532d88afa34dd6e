// A person in front of the game, who takes a moment over every tap and reads or accepts whatever comes up unasked.
// Waiting in vain throws Failure.
#pragma once

#include "../Driver.h"
#include "../Nodes.h"
#include "../monkey/Dice.h"

namespace loam::playtest {

// On the board: no move unless the game waits for one, a simple merge every three seconds, the same choices at a
// person's pace, the first merge that a newcomer sees, or the best drag.
enum class Skill { Idle, Casual, Slow, Novice, Good };

// A person's own rhythm over the skill's choices: so long over the board before the first move of each battle, and
// then a move every so often in place of the skill's pace, when above 0; and whether it levels its guards at Camp.
struct Pace {
    float readFirst = 0, moveEvery = 0;
    bool isLevelling = true;
};

class Player {
public:
    Player(Driver& driver, Skill skill, Pace pace = {})
        : driver(driver), skill(skill), pace(pace), dice(driver.surroundings.seed) {}

    static bool IsReady(std::string_view path) { return TapObstacle(path).empty(); }

    // Answers one page of talk, greeting or reward. False when there is none to answer now.
    bool Attend();
    // Attends to things until the node has been ready to tap for a moment.
    void Await(std::string_view path);
    // Until nothing lies over the home, whichever tab is open.
    void AwaitHome() { Await("btnTabSystem"); }
    void Tap(std::string_view path);
    // An entry of a list, which is scrolled into view first.
    void TapEntry(const Object& entry);
    // Does not wait.
    bool TryTap(std::string_view path);

    Driver& driver;
    const Skill skill;
    const Pace pace;
    Dice dice;
};

// The components of that type on what is shown below a node.
template <class T>
std::vector<T*> ShownBelow(std::string_view path) {
    const Object* scope = FindShown(path);
    if (!scope) throw Failure(std::string(path) + " is not shown");
    std::vector<T*> found;
    for (const Object* node : scope->Tree())
        if (T* component = node->Get<T>()) found.push_back(component);
    return found;
}

// The first of them that is wanted.
template <class T>
const Object& FindEntry(std::string_view path, const std::function<bool(const T&)>& isWanted) {
    for (const T* entry : ShownBelow<T>(path))
        if (isWanted(*entry)) return entry->GetObject();
    throw Failure(std::string(path) + " lacks an entry that it should have");
}

}  // namespace loam::playtest
