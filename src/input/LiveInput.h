// The input as the platform delivers it: GLUT's handlers on the desktop
// (app/Handlers registers these, src/desktop's pause watcher calls the last
// two), the page's calls in the browser (web/WebMain.cpp). Each is written
// down when recording (app/Recorder) and passed on to the game's handlers
// (input/InputHandlers, app/PlayerChoices). In a replay the recording's
// input takes its place (app/Replayer): of the live input only Escape
// counts, and the window's own size changes only how the replay is shown.
#pragma once

void liveMotion(int x, int y);         // with a button held
void livePassiveMotion(int x, int y);  // with no button held
void liveMouseButton(int button, int state, int x, int y);
void liveKey(unsigned char key, int x, int y);
void liveKeyUp(unsigned char key, int x, int y);
void liveSpecialKey(int key, int x, int y);
void liveSpecialKeyUp(int key, int x, int y);
void liveReshape(int width, int height);
void livePauseKey();    // the Pause key, which is no character
void liveOutOfSight();  // the window or page hidden
