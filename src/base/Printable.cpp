/*
 * Copies text one character at a time, keeping each well-formed UTF-8 character and writing every
 * control byte, DEL, or byte outside a valid character as \xNN, until the copy reaches the length
 * limit.
 */
#include "base/Printable.h"

#include <cstdio>

namespace {
// How many bytes the UTF-8 character at `at` takes, or 0 when it is not one
// (or is one of the C1 controls, which some terminals act on).
size_t characterLength(const std::string& text, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: below 0x80 one, 0x80 to 0xC1 (continuation bytes and
    // overlong leads) none, then two, three or four.
    size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Matters only when the length is above 1; the checks above have then shown that this byte
    // lies inside the text.
    unsigned char second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
    bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    bool surrogate = lead == 0xED && second >= 0xA0;
    bool beyondUnicode = lead == 0xF4 && second >= 0x90;
    bool c1Control = lead == 0xC2 && second < 0xA0;
    if (length > 1 && (overlong || surrogate || beyondUnicode || c1Control)) {
        return 0;
    }
    return length;
}
}

std::string printable(const std::string& text, size_t longest)
{
    std::string shown;
    size_t at = 0;
    while (at < text.size()) {
        // Checked before each character, so the copy may pass longest by one escape; with longest
        // 3 and ESC first, the result is "\x1B..." when more follows.
        if (shown.size() >= longest) {
            return shown + "...";
        }
        unsigned char byte = static_cast<unsigned char>(text[at]);
        size_t length = characterLength(text, at);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
            ++at;
            continue;
        }
        shown.append(text, at, length);
        at += length;
    }
    return shown;
}
