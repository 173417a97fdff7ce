/*
 * Judges whether stored bytes can be one of the game's texts (by size and control bytes) and
 * builds the names under which unusable copies are kept.
 */
#include "base/SavedText.h"

std::string savedTextProblem(const std::string& bytes)
{
    if (bytes.size() > largestSavedText) {
        return "too big to be one (over " + std::to_string(largestSavedText / 1024) + " KiB)";
    }
    for (char c : bytes) {
        unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F) {
            return "not text";
        }
    }
    return "";
}

std::string keptAsideName(const std::string& place, int copy)
{
    // Copy 1 gives PLACE.corrupt, copy 2 gives PLACE.corrupt-2.
    return place + ".corrupt" + (copy > 1 ? "-" + std::to_string(copy) : "");
}
