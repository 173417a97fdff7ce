// The moment a run's recording or replay begins: once the window's size is
// known, just before the game's start-up, on the desktop and in the page.
#pragma once

// A replay takes its choices from its recording; a recording writes its first
// line, with the seed fixed here so that its replay can fix the same one.
// platform is desktopPlatform or pagePlatform.
void startRun(const char* platform);
