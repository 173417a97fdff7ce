// The full-field pictures: the title and instructions screens and the play
// background, which flickers between two pictures at random short intervals.
// One instance, reached through instance(); drawn only by the frame. The
// placement and the flicker are here; loading and drawing in BackdropDrawing.
#pragma once

// Where a picture's unit square goes: its centre and its whole-number size.
struct BackdropPlacement {
    double centreX;
    double centreY;
    double width;
    double height;
};

class Backdrop {
public:
    static Backdrop& instance();

    void loadPictures();  // needs the GL context
    void setRect(double top, double right, double bottom, double left);
    void advanceFlicker(float frameTime);
    void drawPlay();  // leaves texturing, blending and the alpha test on for the sprites
    void drawTitle();
    void drawInstructions();

    BackdropPlacement placement() const;

    double rectLeft = 0.0;
    double rectRight = 0.0;
    double rectBottom = 0.0;
    double rectTop = 0.0;
    int backgroundList = -1;
    int secondBackgroundList = -1;
    int titleScreenList = -1;
    int instructionsList = -1;
    int currentList = -1;           // the play picture shown now
    float flickerInterval = 0.25f;  // seconds the current play picture stays
    float flickerTimer = 0.0f;      // seconds since the last swap

private:
    Backdrop() = default;
    void drawScreen(int list);
    void drawPlaced(int list);
};
