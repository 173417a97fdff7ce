// The GLUT input handlers that the entry point registers.
#pragma once

void onMouseButton(int button, int state, int x, int y);
void onMouseMotion(int x, int y);                  // with a button held
void onPassiveMotion(int x, int y);                // with no button held: handled alike
void onKey(unsigned char key, int x, int y);       // Escape ends the game; P, M, T; Alt+Enter
void onSpecialKey(int key, int x, int y);          // F11: fullscreen on and off
void onOtherKey(unsigned char key, int x, int y);  // key releases: nothing
void onOtherKey(int key, int x, int y);            // special keys: nothing
