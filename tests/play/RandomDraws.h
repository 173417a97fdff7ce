// The values rand() will give after srand(seed), read ahead so a test can
// say which draw lands where, or look for a seed that gives a wanted case.
#pragma once

#include <cstdlib>
#include <functional>
#include <vector>

inline std::vector<int> drawsAfter(unsigned seed, int count)
{
    srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(rand());
    }
    return draws;
}

// The first seed from 1 on whose draws satisfy the wish; 0 if none does.
inline unsigned findSeed(int count, const std::function<bool(const std::vector<int>&)>& wish)
{
    for (unsigned seed = 1; seed < 200000; ++seed) {
        if (wish(drawsAfter(seed, count))) {
            return seed;
        }
    }
    return 0;
}
