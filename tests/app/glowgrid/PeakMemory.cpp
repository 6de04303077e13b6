// Runs a program and fails when its peak resident memory passes a ceiling: a large picture must stay
// within what the game promises for it.
//   peak_memory MEGABYTES PROGRAM [ARGS...]   exits with the program's code, or 99 past the ceiling

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory MEGABYTES PROGRAM [ARGS...]\n");
        return 2;
    }
    const long ceilingKb = std::atol(argv[1]) * 1024;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (pid < 0 || ::wait4(pid, &status, 0, &use) != pid) return 2;
    std::fprintf(stderr, "peak memory %ld MB, ceiling %ld MB\n", use.ru_maxrss / 1024, ceilingKb / 1024);
    if (use.ru_maxrss > ceilingKb) return 99;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
