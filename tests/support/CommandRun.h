#pragma once

// Runs a command line through the shell, as the tools and scripts outside
// the code run the game's programs, and keeps what it wrote.
#include <string>

// What a command left: its exit code (-1 when it could not be started or did
// not end by exiting, as on a signal) and its output with its standard error.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

CommandResult runCommand(const std::string& commandLine);
// The same, adding what the command wrote to `output`; returns the exit code.
int runCommand(const std::string& commandLine, std::string& output);
