// The timing setting, lettered on the title screen when it is not the
// standard one; drawn over the title picture.
#pragma once

void drawTitleTiming();
