#include "text/FontProblem.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The file at the end of the links from path, found without touching it;
// empty when the links go round in a loop.
fs::path linkEnd(fs::path path)
{
    // The kernel gives up after 40 links as well.
    for (int step = 0; step < 40; ++step) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        fs::path target = fs::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = (path.parent_path() / target).lexically_normal();
    }
    return fs::path();
}
}

std::string fontProblem(const char* path, const std::string& cause, const std::string& fontPackage)
{
    std::error_code error;
    fs::path tried = path != nullptr ? path : "";
    // The game runs inside its data folder: the full path tells the player
    // which installation it was. A working folder that has gone stays relative.
    fs::path folder = fs::current_path(error);
    if (!error && tried.is_relative()) {
        tried = folder / tried;
    }
    tried = tried.lexically_normal();

    std::string what;
    if (!fs::exists(fs::symlink_status(tried, error))) {
        what = " (no such file)";
    } else if (fs::is_symlink(fs::symlink_status(tried, error))) {
        fs::path end = linkEnd(tried);
        if (end.empty()) {
            what = " (a link in a loop of links)";
        } else {
            what = " (a link to " + end.string();
            what += fs::exists(fs::symlink_status(end, error)) ? ")" : ", which is missing)";
        }
    }
    std::string line = "the font " + tried.string() + what + " cannot be used: " + cause;
    if (!fontPackage.empty()) {
        // A system installed with a root password has no sudo: su is the other way.
        std::string reinstall = "apt install --reinstall " + fontPackage;
        line += "; it comes with the package " + fontPackage + ": sudo " + reinstall
                + " (without sudo: su -c '" + reinstall + "')";
    }
    return line;
}
