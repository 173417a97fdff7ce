// The pictures of the play objects, each a textured unit square in a display
// list (-1 until built). Built once by the Game's constructor into `sprites`.
#pragma once

struct SpriteSet {
    SpriteSet();  // loads all nineteen pictures; needs the GL context

    int chainLink;
    int bullFrames[6];
    int bullFramesMirrored[6];
    int stumpFrames[5];
    int bullLeg;
};

extern SpriteSet* sprites;
