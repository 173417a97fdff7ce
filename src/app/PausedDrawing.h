// The lettering over a paused field, drawn last in a paused frame of play.
#pragma once

void drawPaused();
