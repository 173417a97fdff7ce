// The best-score line under the game-over tally: the best for this timing
// setting or "new best!", and the setting's name when it is not standard;
// nothing when there is no best yet.
#pragma once

void drawBestScore();
