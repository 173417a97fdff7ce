// The game's own command-line options, one table of them, read before GLUT
// sees the command line. Options of the game begin with "--"; single-dash
// ones (-display, -geometry, ...) are freeglut's and pass through untouched.
// GL-free, so the table and the parsing are tested without a window.
#pragma once

#include <map>
#include <string>

struct GameOption {
    const char* name;       // without the leading "--"
    const char* valueName;  // nullptr for a switch; else shown in the usage text
    const char* help;       // one line for --help
};

// Every option the game knows, ending with a row whose name is nullptr.
extern const GameOption gameOptions[];

struct CommandLine {
    std::map<std::string, std::string> values;  // given options: name to value ("" for a switch)
    std::string error;  // why the command line cannot be used; empty when it can

    bool has(const char* name) const;
    std::string value(const char* name) const;  // "" when not given
};

// Reads and removes the game's options from argv, leaving what GLUT should
// see (argv[0] and the single-dash options with their arguments) in order.
// "-h" is the same as "--help"; "--" ends the game's options.
CommandLine parseCommandLine(int& argc, char** argv);

// A value given on the command line as a usage error quotes it: escaped and
// cut short, whatever the player typed or pasted.
std::string echoedValue(const std::string& value);

// What a command line that cannot be used prints on stderr: the problem in
// one line, then where to read how to call the game.
std::string usageError(const std::string& problem);

// The --help text: how to call the game, its options and its keys.
std::string usageText();
