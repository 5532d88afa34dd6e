// Where the game's picture goes: a window, or memory. Only one exists at a time. It may outlive any number of Engines,
// and must outlive each one that it is attached to.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Picture.h"

namespace loam {

class Frame;
class GlPainter;

class Display {
public:
    // What the last picture took.
    struct Cost {
        // Made in painting it, those that copy kept layers among them.
        int drawCalls = 0;
        // Building the draw lists, without painting them.
        double buildSeconds = 0;
        // Runs of drawables that were painted from a picture kept of them.
        int keptLayers = 0;
        // The share of the screen painted: less than 1 where only the part that changed was painted again, over the
        // picture before.
        double paintedShare = 1;
        // Whether Draw found the frame to look as the picture on show does, and left that on show. The figures above
        // but the building are then those of that picture.
        bool isRepeated = false;
        // The processor time that the calling thread spent in building the draw lists, which leaves out the time that
        // the system gave to other work meanwhile.
        double buildCpuSeconds = 0;
    };

    // Both throw std::runtime_error, with a message for the player, when there is no OpenGL ES 3.
    // A resizable window that fits the desktop.
    explicit Display(const std::string& title);
    // A picture in memory, which needs no desktop.
    explicit Display(Vec2i offscreenSize);
    ~Display();

    // Tells the running Engine the picture's size and lets it capture the screen. Call it after starting each Engine.
    void Attach();
    // Offscreen only; attach again afterwards.
    void SetOffscreenSize(Vec2i size) { m_OffscreenSize = size; }
    // Does nothing when there is no such sprite.
    void SetIcon(std::string_view spriteName);

    // Paints the game as it stands and returns while the driver's threads are still at it, so that they finish the
    // picture while the game updates the next frame. The picture is shown by the next Draw, or by Finish. An effect
    // may show the world as the frame before painted it (see GlPainter). A frame that looks the same as the picture
    // on show is not painted again: that picture stays, in the window or in memory.
    void Draw();
    // Has the next Draw paint, as when the system has lost what the window showed.
    void PaintAgain() { m_Shown = {}; }
    // Waits for the last picture to be done and shows it. It costs nothing when there is none.
    void Finish();
    // Paints the game as it stands, whether or not it was drawn in this frame, and gives the pixels. All of it is of
    // this frame.
    Picture Capture();
    // The same as a PNG, read in bands, so that the whole picture is in memory only once, while it is compressed.
    std::string CapturePng();
    const Cost& LastCost() const { return m_Cost; }

    // The largest centred part of an area that is no narrower than 9:21 and no wider than 3:4.
    static Rect PictureArea(Vec2i available);
    // The window's own area, as tall as a desktop's usable area once the frame round it is taken off (`frame` holds its
    // top, left, bottom and right), and of an upright desktop's shape where that lies between 9:21 and 3:4, else the
    // nearer of the two: a landscape desktop gets a 9:16 window as tall as it.
    static Vec2i FitWindow(Vec2i usable, glm::ivec4 frame = glm::ivec4(0));
    // The screen point under a point of the window, which is given in fractions from its upper left corner.
    Vec2 WindowToScreen(Vec2 fraction) const;
    // In the units of mouse events.
    Vec2 WindowSize() const;

private:
    struct Context;

    Vec2i SizeInPixels() const;
    void BuildFrame();
    // Shows the last picture, if one is pending. The game's context may hold painting that it has not handed over.
    void Show(bool isHoldingWork);
    void PaintToCapture();

    // Zero for a window.
    Vec2i m_OffscreenSize{0};
    std::unique_ptr<Context> m_Context;
    std::unique_ptr<GlPainter> m_Painter;
    std::unique_ptr<Frame> m_Frame;
    Cost m_Cost;
    // What the picture on show was painted from. It shows just that only when the frame painted before it looked the
    // same, since its effects may show the world of that frame.
    struct Shown {
        size_t look = 0;
        bool isExact = false;
        // Of the engine that it shows, whose textures the look points at.
        Life run;
        // Of the window's picture that it was painted for.
        Vec2i windowSize{0};
    } m_Shown;
    // Drawn but not yet finished, and the size of the window's picture that it was painted for.
    bool m_IsPending = false;
    Vec2i m_PendingSize{0};
};

}  // namespace loam
