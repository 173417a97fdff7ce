/*
 * Gives the saved-file tests their shared helpers: a SavedHome whose temporary folder backs
 * XDG_CONFIG_HOME and XDG_DATA_HOME, and a Process that forks a child to run a body. Two pipes
 * carry newline-ended lines each way, and the child's stderr goes to a temporary file. After the
 * fork, the test side uses next, tell, wait and errors, while the child uses say and hear on its
 * own copy of the object. In each process, toChild and fromChild hold different ends of the two
 * pipes.
 */
#include "SavedHome.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // The loop also ends at once when opendir fails, so a missing folder lists as empty.
    while (dir) {
        dirent* entry = readdir(dir);
        if (!entry) {
            closedir(dir);
            break;
        }
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    // readdir returns names in no set order, so they are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

void SavedHome::SetUp()
{
    char made[] = "/tmp/stampedo-saved-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(made));
    home = made;
    // Overwrites any values already set. The folders under home are not created here.
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    settingsFolder = home + "/config/stampedo";
    dataFolder = home + "/data/stampedo";
    settingsFile = settingsFolder + "/settings";
    bestScoresFile = dataFolder + "/best-scores";
}

void SavedHome::TearDown()
{
    // chmod first, so a folder a test made unreadable can still be removed. Its errors are hidden,
    // and the command's status is the status of rm.
    std::string command = "chmod -R u+rwx '" + home + "' 2>/dev/null; rm -rf '" + home + "'";
    EXPECT_EQ(0, system(command.c_str()));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

Process* Process::self = nullptr;

Process::Process(const std::function<void(Process&)>& body)
{
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    char path[] = "/tmp/stampedo-process-XXXXXX";
    int errorsFd = mkstemp(path);
    errorsPath = path;
    // Flushed before fork, so that buffered output is not written once by each process.
    fflush(stdout);
    fflush(stderr);
    pid = fork();
    if (pid == 0) {
        // By default SIGALRM ends the child, so a body that hangs fails within a minute instead of
        // blocking the test.
        alarm(60);
        dup2(errorsFd, STDERR_FILENO);
        close(down[1]);
        close(up[0]);
        toChild = down[0];
        fromChild = up[1];
        self = this;
        body(*this);
        fflush(stderr);
        // _exit skips the exit handlers and destructors of the copied test runner. The status is 1
        // if any expectation failed in the child, otherwise 0.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    // The parent closes its copy of the error file and the pipe ends that belong to the child.
    close(errorsFd);
    close(down[0]);
    close(up[1]);
    toChild = down[1];
    fromChild = up[0];
}

Process::~Process()
{
    // A status below 0 means the child has not been reaped yet, so it is killed and reaped here.
    if (pid > 0 && status < 0) {
        kill(pid, SIGKILL);
        wait();
    }
    close(toChild);
    close(fromChild);
    unlink(errorsPath.c_str());
}

std::string Process::next(int timeoutMs)
{
    std::string line;
    for (;;) {
        pollfd ready = {fromChild, POLLIN, 0};
        // poll returns 0 on timeout and -1 on error; either way, a partly read line is dropped and
        // "" is returned.
        if (poll(&ready, 1, timeoutMs) != 1) {
            return "";
        }
        char c;
        // read returns 0 once the child has closed its end, which gives "" for an ended process.
        if (read(fromChild, &c, 1) != 1) {
            return "";
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
}

void Process::tell(const std::string& line)
{
    std::string sent = line + "\n";
    EXPECT_EQ(static_cast<ssize_t>(sent.size()), write(toChild, sent.data(), sent.size()));
}

int Process::wait()
{
    if (status < 0) {
        // The child is reaped once; later calls return the stored status.
        waitpid(pid, &status, 0);
    }
    return status;
}

std::string Process::errors()
{
    wait();
    return readFile(errorsPath);
}

void Process::say(const std::string& line)
{
    std::string sent = line + "\n";
    EXPECT_EQ(static_cast<ssize_t>(sent.size()), write(fromChild, sent.data(), sent.size()));
}

std::string Process::hear()
{
    std::string line;
    char c;
    // Has no timeout of its own; a test that never answers is ended by the child's alarm.
    while (read(toChild, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}
