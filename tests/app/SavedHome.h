// What the tests of the files the game keeps share: a temporary home for
// them, and games played in processes of their own, step by step, as two
// games at once or a game killed in the middle of a write.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool exists(const std::string& path);  // anything there, a dangling link too
// The names in a folder, sorted.
std::vector<std::string> listing(const std::string& folder);

// A new temporary folder for XDG_CONFIG_HOME and XDG_DATA_HOME (home/config
// and home/data, not made yet), removed after the test.
class SavedHome : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string home;
    std::string settingsFolder;  // home/config/stampedo
    std::string dataFolder;      // home/data/stampedo
    std::string settingsFile;
    std::string bestScoresFile;
};

// A process forked from the test that runs body, talking with the test in
// lines through two pipes. Its failed expectations become its exit status;
// it is ended with SIGALRM after a minute, so a fault that hangs fails.
class Process {
public:
    explicit Process(const std::function<void(Process&)>& body);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // In the test: the next line the process says; "" once it has ended, or
    // after timeoutMs.
    std::string next(int timeoutMs = 30000);
    void tell(const std::string& line);
    // Its exit status as waitpid gives it, once it has ended.
    int wait();
    // What it printed on stderr, once it has ended.
    std::string errors();

    // In the process.
    void say(const std::string& line);
    std::string hear();

    static Process* self;  // in the process: its own record, for fault hooks

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    int status = -1;
    std::string errorsPath;
};
