// Fullscreen and back: F11 and Alt+Enter toggle it, --fullscreen starts so,
// and a window manager may put the window there on its own; the camera then
// letterboxes the field in whatever size the screen gives. The desktop's
// side is X11 (src/desktop/WindowModeX11.cpp); the page's asks the browser
// (web/WindowModeWeb.cpp).
#pragma once

// F11 and Alt+Enter.
void toggleFullscreen();

// --fullscreen: after the window's identity is set and before the window is
// first shown (the desktop's desktop/FirstMap), so that it opens fullscreen.
void startFullscreen();

// Follows the window manager's own fullscreen: a window manager that keeps
// to the window's fixed size puts it fullscreen at that size, in the
// screen's corner; the size is freed when that happens. After the handlers
// are registered.
void followWindowManager();

// Asked by the reshape handler first: whether the window is larger than the
// screen it is on (and than the size the game holds it at), as only a resize
// from outside makes it. Nothing is drawn into such a window, whose buffers
// alone could take gigabytes, and the size is asked back at once.
bool windowTooLarge(int width, int height);

// Asked by the reshape handler before the camera sees a new size: whether
// the window may take any size now, that is, whether it is fullscreen (by
// the player's key or by the window manager). Back at the held size and no
// longer fullscreen, the window's fixed size is restored here.
bool windowFillsScreen(int width, int height);
