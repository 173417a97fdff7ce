// The parts of RunOutput that are the same on the desktop and in the page;
// where the text goes is each platform's own (RunFiles.cpp, RunFilesWeb.cpp).
#include "app/RunFiles.h"

bool RunOutput::isOpen() const
{
    return opened;
}

const std::string& RunOutput::name() const
{
    return named;
}

void RunOutput::write(const std::string& text)
{
    if (opened) {
        pending += text;
    }
}
