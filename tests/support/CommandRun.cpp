/*
 * Runs a shell command line through a pipe, appending its output until the end, then turns its
 * status into an exit code.
 */
#include "support/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

int runCommand(const std::string& commandLine, std::string& output) {
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    result.exitCode = runCommand(commandLine, result.output);
    return result;
}
