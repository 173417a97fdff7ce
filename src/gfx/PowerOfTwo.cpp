/*
 * Doubling stops at 2^31 so it cannot wrap to 0, and any larger n gives 2^31.
 */
#include "gfx/PowerOfTwo.h"

namespace {
const unsigned int largestPowerOfTwo = 0x80000000u;
}

unsigned int nextPowerOfTwo(unsigned int n)
{
    unsigned int power = 1;
    while (power < n && power < largestPowerOfTwo) {
        power *= 2;
    }
    return power;
}
