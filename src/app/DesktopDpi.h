// The desktop's own scale, as its Xft.dpi resource tells it to programs. X11;
// asked before the window opens, so it uses a connection of its own.
#pragma once

// The dpi of the display the game opens on (the -display option, else
// $DISPLAY); 0 when the display cannot be opened or sets no Xft.dpi.
double desktopDpi(int argc, char** argv);
