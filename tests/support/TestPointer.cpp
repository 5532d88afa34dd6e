/*
 * Turns gestures into input events and runs one frame after each, so the game handles every event
 * before the next arrives. The last position is kept between calls, as moves start from it and Up
 * happens at it.
 */
#include "support/TestPointer.h"

#include "engine/ui/Canvas.h"

namespace loam {

ScreenSpot::ScreenSpot(const Object& object)
    : Vec2(Handle(object.GetInParents<Canvas>())->WorldToScreen({object.WorldRect().Center(), 0})) {}

void TestPointer::Send(PointerInput::Kind kind) {
    Input::Feed(PointerInput{kind, m_Pointer, m_Position});
    m_Step();
}

void TestPointer::Down(ScreenSpot spot) {
    m_Position = spot;
    Send(PointerInput::Kind::Down);
}

void TestPointer::MoveTo(ScreenSpot spot, int frames) {
    const Vec2 from = m_Position;
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last step land on the spot: from 0 to 100 in 4 frames gives
        // 25, 50, 75 and 100.
        m_Position = Lerp<Vec2>(from, spot, static_cast<float>(i) / static_cast<float>(frames));
        Send(PointerInput::Kind::Move);
    }
}

void TestPointer::Tap(ScreenSpot spot) {
    Down(spot);
    Up();
}

void TestPointer::Drag(ScreenSpot from, ScreenSpot to, int frames) {
    Down(from);
    MoveTo(to, frames);
    Up();
}

}  // namespace loam
