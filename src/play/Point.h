// A point of the field in world units: where a detector centres, a rope end
// is held, a chain link goes.
#pragma once

struct Point {
    float x;
    float y;
};
