// The window's handlers, registered with GLUT in the game's fixed order: the
// desktop and the browser entry points share them. Call once, after the
// window exists and before the game's start-up.
#pragma once

void registerHandlers();
