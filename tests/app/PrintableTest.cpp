// Text from outside the game echoed in a message: what a terminal would act
// on is shown escaped, and a long text is cut short.
#include <gtest/gtest.h>

#include <string>

#include "base/Printable.h"

namespace {
TEST(Printable, WhatATerminalWouldActOnIsEscaped)
{
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"gentle", "gentle"},
        {"\x1b[2Jred\r", "\\x1B[2Jred\\x0D"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\x7f", "tab\\x09here\\x7F"},
        {"caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93"},  // UTF-8 stays as it is
        {"\xC3 cut", "\\xC3 cut"},                                 // half a character
        {"\xC0\xAF", "\\xC0\\xAF"},                                // an overlong slash
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},                     // the C1 control CSI
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a lone surrogate
        {"\xFF\xFE", "\\xFF\\xFE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, printable(c.text)) << testing::PrintToString(c.text);
    }
}

TEST(Printable, ALongTextIsCutShort)
{
    EXPECT_EQ("abcde...", printable(std::string(100 * 1024, 'a').replace(1, 4, "bcde"), 5));
    EXPECT_EQ("abcde", printable("abcde", 5));
    // Never in the middle of an escape or a character.
    EXPECT_EQ("ab\\x1B...", printable("ab\x1b\x1b\x1b", 3));
    EXPECT_EQ("a\xC3\xA9...", printable("a\xC3\xA9\xC3\xA9", 2));
}
}
