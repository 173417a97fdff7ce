/*
 * Turns a --scale word, or the desktop's Xft.dpi, into a window scale. It then lowers that scale
 * until 800 x 600 times it fits the work area, and places the window inside that area.
 */
#include "app/WindowScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool parseScale(const std::string& text, ScaleChoice& choice)
{
    if (text == "auto") {
        choice.automatic = true;
        choice.factor = 1;
        return true;
    }
    // One digit from 1 to largestScale; "0", "5" and "12" are refused.
    if (text.size() == 1 && text[0] >= '1' && text[0] < '1' + largestScale) {
        choice.automatic = false;
        choice.factor = text[0] - '0';
        return true;
    }
    return false;
}

double dpiFromResources(const char* resources)
{
    if (resources == nullptr) {
        return 0;
    }
    const char* name = "Xft.dpi:";
    const size_t nameLength = strlen(name);
    // Only a whole line's name counts: "*Xft.dpi" or "XXft.dpi" are other resources.
    for (const char* line = resources; *line != '\0';) {
        const char* end = strchr(line, '\n');
        // Matches only at a line's start; strtod skips the tab that may begin the value.
        if (strncmp(line, name, nameLength) == 0) {
            const char* value = line + nameLength;
            char* after = nullptr;
            double dpi = strtod(value, &after);
            // No digits, an infinity, NaN, or zero and below all count as missing.
            bool read = after != value && std::isfinite(dpi) && dpi > 0;
            return read ? dpi : 0;
        }
        if (end == nullptr) {
            break;
        }
        line = end + 1;
    }
    return 0;
}

int scaleForDpi(double dpi)
{
    // Written as a negation so that NaN also gives 1; for example, 120 dpi gives 1, 144 gives
    // round(1.5) = 2, and 240 gives round(2.5) = 3.
    if (!(dpi >= 144)) {
        return 1;
    }
    double factor = std::round(dpi / 96);
    return factor > largestScale ? largestScale : static_cast<int>(factor);
}

namespace {
// Along one axis: the preferred start, moved back towards the area's start
// as far as the window's end needs, never before the area's start.
int placeAlong(int preferred, int areaStart, int areaLength, int windowLength)
{
    int start = std::min(preferred, areaStart + areaLength - windowLength);
    return std::max(start, areaStart);
}
}

WindowPlan planWindow(int wanted, const ScreenRect& area)
{
    WindowPlan plan;
    plan.scale = std::max(1, wanted);
    // For example, wanted 3 on a 1920 x 1050 area: 2400 is too wide, so 2; then 1600 x 1200 is too
    // tall, so 1.
    while (plan.scale > 1 && (800 * plan.scale > area.width || 600 * plan.scale > area.height)) {
        --plan.scale;
    }
    plan.x = placeAlong(100, area.x, area.width, 800 * plan.scale);
    plan.y = placeAlong(100, area.y, area.height, 600 * plan.scale);
    return plan;
}
