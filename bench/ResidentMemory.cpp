/*
 * Reads this process's resident memory by scanning its Linux status file line by line.
 */
#include "ResidentMemory.h"

#include <cstdio>

long residentKb()
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (status != nullptr && fgets(line, sizeof line, status) != nullptr) {
        // Only a line starting "VmRSS:" sets kb; every other line leaves it as it was.
        sscanf(line, "VmRSS: %ld", &kb);
    }
    if (status != nullptr) {
        fclose(status);
    }
    return kb;
}
