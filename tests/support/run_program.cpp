/*
 * Starts a program directly with posix_spawn and waits for it to end. Its stdin comes from
 * /dev/null, and its stdout and stderr both go to a truncated log file.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace quillory::testing {

base::Result<int> run_program(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& log_file) {
    // argv needs mutable char pointers that stay valid, so the strings are copied into owned,
    // which outlives the spawn.
    std::vector<std::string> owned;
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The dup2 runs after the open, so stderr follows stdout into the log file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path to the executable.
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return base::fail("could not start " + program + ": " + std::strerror(started));
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error ends the wait with a
    // failure.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return base::fail("could not wait for " + program + ": " + std::strerror(errno));
    }
    // A program ended by a signal gives a failure instead of an exit status.
    if (!WIFEXITED(status)) return base::fail(program + " did not exit normally");
    return WEXITSTATUS(status);
}

}  // namespace quillory::testing
