// What a lasso detector and a rope end reach a stump or a bull through.
#pragma once

#include "play/Point.h"

class Lassoable {
public:
    virtual ~Lassoable() = default;
    virtual void onCircled() = 0;  // the pointer has circled this object
    virtual Point hitPoint() = 0;  // where a detector centres and a rope end is held
};
