#include "text/TextPrinter.h"

void printText(const GlyphFont&, const char*, ...)
{
}
