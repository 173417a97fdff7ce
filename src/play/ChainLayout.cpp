#include "play/ChainLayout.h"

#include <cmath>

namespace {
const float linkSpacing = 2.0f;
const float quarterTurn = 1.5707963267948966f;

// Ends sharing an x have no finite slope (the free end straight above or
// below the stump, often, as pointer x moves in eighths and the stump's x is
// whole): the links stand on that vertical line, turned a quarter turn. Ends
// that coincide get the single link at end 2, unturned.
ChainLayout layVertical(float x2, float y1, float y2)
{
    ChainLayout layout;
    float dy = y1 - y2;
    if (dy > 0) {
        layout.angle = quarterTurn;
        float v = y2;
        do {
            layout.links.push_back({x2, v});
            v += linkSpacing;
        } while (v < y1);
    } else {
        layout.angle = dy < 0 ? -quarterTurn : 0.0f;
        float v = y2;
        do {
            layout.links.push_back({x2, v});
            v -= linkSpacing;
        } while (v > y1);
    }
    return layout;
}
}

ChainLayout layChain(float x1, float y1, float x2, float y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return ChainLayout();
    }
    float dx = x1 - x2;
    float dy = y1 - y2;
    float m = dy / dx;
    float c = y2 - m * x2;
    // Also catches a difference in x so small that the slope overflows.
    if (!std::isfinite(m) || !std::isfinite(c)) {
        return layVertical(x2, y1, y2);
    }
    ChainLayout layout;
    layout.angle = std::atan2(m, 1.0f);
    if (std::fabs(dy) < std::fabs(dx)) {
        float u = x2;
        if (dx > 0) {
            do {
                layout.links.push_back({u, m * u + c});
                u += linkSpacing;
            } while (u < x1);
        } else {
            do {
                layout.links.push_back({u, m * u + c});
                u -= linkSpacing;
            } while (u > x1);
        }
    } else {
        // Here |m| >= 1, so 1 / m is finite.
        float v = y2;
        if (dy > 0) {
            do {
                layout.links.push_back({(v - c) * (1 / m), v});
                v += linkSpacing;
            } while (v < y1);
        } else {
            do {
                layout.links.push_back({(v - c) * (1 / m), v});
                v -= linkSpacing;
            } while (v > y1);
        }
    }
    return layout;
}
