#include "app/Recorder.h"

#include <cstdio>

Recorder recorder;

namespace {
void tellStop(const std::string& problem)
{
    if (!problem.empty()) {
        fprintf(stderr, "stampedo: the recording stops here: %s\n", problem.c_str());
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
    if (on() && (newWidth != width || newHeight != height)) {
        width = newWidth;
        height = newHeight;
        write({SizeRecord, width, height, 0});
    }
}

void Recorder::frameDone()
{
    tellStop(output.flush());
}

void Recorder::finish()
{
    if (begun) {
        tellStop(output.finish());
    } else {
        output.discard();
    }
}
