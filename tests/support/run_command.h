/*
 * Starts a program directly through posix_spawn, without a shell, so each argument reaches it
 * unchanged. The child's stdout and stderr go to two pipes, and its stdin is /dev/null. The parent
 * reads the output from both pipes to end of file, then waits for the child. The result holds both
 * texts and the exit code, and the exit code stays -1 when a pipe or the spawn fails or the child
 * does not exit normally.
 */
#pragma once
// Runs a program with arguments (no shell) and collects its exit code and output.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The child inherits this process's environment, including any folders that the test entry set.
extern char** environ;

namespace quillfen::test {

struct CommandResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Keeps reading until read returns 0 at end of file or -1 on error. End of file comes only after
// every write end of the pipe is closed.
inline std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

inline CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args) {
    int out_pipe[2];
    int err_pipe[2];
    CommandResult result;
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    // A child that reads input gets end of file at once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    // The program path is also argv[0]. The list ends with a null pointer, as posix_spawn
    // requires.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program must be given as a path.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends. Without this, ReadAll would never see end of file.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (rc != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return result;
    }
    // Output is small in these tests; read stderr after stdout.
    result.out = ReadAll(out_pipe[0]);
    result.err = ReadAll(err_pipe[0]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported as -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace quillfen::test
