// The keys on the instructions screen: the comforts a player would otherwise
// meet only in the README, in one line of the game's own hand, in the band
// the instructions picture leaves free above "Click to start!".
#pragma once

void drawKeysLine();
