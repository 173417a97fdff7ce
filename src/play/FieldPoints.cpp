/*
 * Each call turns one rand() draw into a whole-number field coordinate.
 */
#include "play/FieldPoints.h"

#include <cstdlib>

float randomFieldY()
{
    return static_cast<float>(rand() % 50 + 5);
}

float randomFieldX()
{
    return static_cast<float>(rand() % 80 - 40);
}
