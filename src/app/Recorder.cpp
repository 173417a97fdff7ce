/*
 * Recording passes through one RunOutput file. begin writes the header, write and size append
 * records, and frameDone flushes each frame's lines. finish renames a begun recording into place,
 * or removes one that never began.
 */
#include "app/Recorder.h"

#include <cstdio>

#include "base/Printable.h"

Recorder recorder;

namespace {
void tell(const std::string& problem, const std::string& outcome)
{
    // An empty problem means success and prints nothing.
    if (!problem.empty()) {
        fprintf(stderr, "stampedo: %s; %s\n", printable(problem).c_str(),
                printable(outcome).c_str());
    }
}
}

std::string Recorder::open(const std::string& name)
{
    return output.open(name, true);
}

void Recorder::begin(const RecordingHeader& header)
{
    begun = true;
    width = header.width;
    height = header.height;
    output.write(formatHeader(header));
}

bool Recorder::on() const
{
    return output.isOpen();
}

void Recorder::write(const Record& record)
{
    output.write(formatRecord(record));
}

void Recorder::size(int newWidth, int newHeight)
{
    // width and height start as begin set them, so a reshape to the recorded size adds no line.
    if (on() && (newWidth != width || newHeight != height)) {
        width = newWidth;
        height = newHeight;
        write({SizeRecord, width, height, 0});
    }
}

void Recorder::frameDone()
{
    tell(output.flush(), "the recording stops there");
}

void Recorder::finish()
{
    if (begun) {
        std::string name = output.name();
        tell(output.finish(), "the recording is left in " + name + ".part");
    } else {
        output.discard();
    }
}
