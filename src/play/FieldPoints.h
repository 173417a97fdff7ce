// Random whole-number points of the field where stumps and bulls appear and
// where the bull dashes to: y from 5 to 54, x from -40 to 39, inside the
// visible field. Each takes one rand() draw; callers draw y first, then x,
// in separate statements, so a seed always gives the same field.
#pragma once

float randomFieldY();
float randomFieldX();
