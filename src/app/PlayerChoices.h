// What the player chooses beyond play itself: pause, music off or on, the
// timing setting. The keys and the page call these; the choices that last
// (music, timing) are written to the settings as they change.
#pragma once

// Reads the settings and best scores, once, before start-up. timing is an
// index into timingSettings chosen for this run only, or -1 for the saved one.
void rememberBetweenRuns(int timing);

void togglePause();      // P or the Pause key: in play and during the level banner
void pauseOutOfSight();  // the window or page hidden: pauses, never resumes
void toggleMusic();      // M, on every screen
void nextTiming();       // T, on the title screen only
