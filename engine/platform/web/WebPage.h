#pragma once
// The browser page around the game (WebAssembly builds only): the canvas's size, the kind of pointer,
// the GPU's real name, and the main loop, which in a browser is the page's frame callback.
// The page itself (web/index.html) loads the program, keeps the settings folder in IndexedDB, pauses
// the loop while the page is hidden, and shows the loading bar and the "turn your phone" card.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Platform;

namespace web {

/// The canvas's size in CSS pixels (the layout decides it; the page fills the screen).
void canvasCssSize(int& width, int& height);
/// Keeps the canvas's drawing buffer at its CSS size times the drawing ratio (the device pixel ratio
/// capped at 2, lower while frames run long: ResolutionScale), after any resize or rotation, and
/// gives that buffer's size in pixels (what SDL calls the drawable, which it takes for the CSS
/// size). Cheap when nothing changed.
void fitCanvas(int& width, int& height);
/// While `captured`, the browser's back (a phone's back button) stays on the page and reaches the
/// game as the key "ac back" (the page keeps one history entry of its own for it).
void captureBackButton(bool captured);
/// The safe area's insets (env(safe-area-inset-*): notches, rounded corners), CSS pixels.
void safeAreaInsets(float& left, float& right, float& top, float& bottom);
/// From now on SDL's touch and mouse events carry the page's own stamps (the DOM's event.timeStamp:
/// when the browser took the finger's or the mouse's report, not when the page got round to it),
/// on SDL's millisecond clock. Call after SDL has started.
void stampPointerEventsFromThePage();
/// True where the main pointer is coarse: a finger on a phone or tablet.
bool coarsePointer();
/// The GPU's own name (WEBGL_debug_renderer_info) where the browser tells it; else its public name.
std::string rendererName();
/// Runs the loop on every `interval`th display frame; false before the loop has started.
bool setFrameInterval(int interval);
/// What the page's `Module._alleycraft_report()` answers (in `Module.gameReport`): a text the game
/// makes on request, such as where its controls are now, for the page's tests.
void setReport(std::function<std::string()> report);
/// Hands the engine to the browser's frame callback and never returns; the page keeps both alive.
[[noreturn]] void runMainLoop(std::unique_ptr<Platform> platform, std::unique_ptr<Engine> engine);

}  // namespace web
}  // namespace engine
