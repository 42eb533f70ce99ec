// Starting an external program by argument vector. No shell ever sees the arguments, so
// texts such as file names and messages need no quoting and cannot run commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vintrel::os {

// The full path of an executable named `name` found along PATH, or empty.
// A name holding a '/' is taken as a path and only checked.
std::string findProgram(const std::string& name);

struct ProgramResult {
    bool started = false;  // false: the program could not be started at all
    int exitCode = -1;     // the exit status, or -1 when it ended by a signal
    std::string output;    // standard output, cut at the requested bound
};

// Runs argv[0] (a path) with the given arguments, standard input from /dev/null, and
// waits for it. Standard output is collected up to maxOutput bytes; the rest is drained.
ProgramResult runProgram(const std::vector<std::string>& argv, size_t maxOutput = 65536);

// Starts argv[0] (a path) with the given arguments in `workingFolder`, in a session of its
// own with standard input from /dev/null, and returns without waiting for it: the program
// outlives the caller, and no child is left for the caller to collect. True when the
// program was started; false for an empty argv or program, a folder that cannot be
// entered, or a program that cannot be run.
bool startDetached(const std::vector<std::string>& argv, const std::string& workingFolder);

}  // namespace vintrel::os
