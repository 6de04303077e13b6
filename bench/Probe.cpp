// glowgrid-probe: measures a program from outside, as a user's machine would see it.
//   glowgrid-probe startup PROGRAM [ARGS...]
//       runs it with GLOWGRID_STARTUP_TRACE=1 and prints, in ms from just before it was started,
//       each stage it reports, the last being its first drawn frame.
//   glowgrid-probe idle SETTLE SECONDS PROGRAM [ARGS...]
//       lets it settle for SETTLE s, then prints the CPU time all its threads used over SECONDS s,
//       as a percentage of one core, and its peak resident memory.
//   glowgrid-probe play SETTLE SECONDS PROGRAM [ARGS...]
//       the same, while a key press of Space reaches its window every half second (under X: the
//       first shows the keys' ring on the board, each one after lays or takes a strand).
// All print "key value" lines for the bench script.

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

[[noreturn]] void execProgram(char** argv) {
    execvp(argv[0], argv);
    std::fprintf(stderr, "glowgrid-probe: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// ---- start-up ----

int startup(char** argv) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    setenv("GLOWGRID_STARTUP_TRACE", "1", 1);
    const long long t0 = monotonicNs();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execProgram(argv);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char line[512];
    bool sawFrame = false;
    while (in && std::fgets(line, sizeof line, in)) {
        char stage[128];
        long long ns = 0;
        if (std::sscanf(line, "startup %127s %lld", stage, &ns) != 2) continue;
        std::printf("%s %.3f\n", stage, (ns - t0) / 1e6);
        sawFrame = sawFrame || std::strcmp(stage, "first-frame") == 0;
    }
    if (in) std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!sawFrame) {
        std::fprintf(stderr, "glowgrid-probe: %s never reported its first frame (exit %d)\n", argv[0],
                     exitStatus(status));
        return 1;
    }
    return 0;
}

// ---- idle ----

constexpr long long kKeyEveryNs = 500'000'000;  // a strand laid or taken every half second

// What the scheduler counts of a thread: nanoseconds on a CPU and the times it was given one.
struct Run {
    long long ns = 0, slices = 0;
};

// Nanoseconds on a CPU of every thread of the process, from the scheduler's own accounts.
long long threadsCpuNs(pid_t pid, std::map<std::string, Run>* perThread) {
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    long long total = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        // "ns waiting slices": time on a CPU, time waiting for one, and how often it got one.
        std::ifstream stat(dir + "/" + e->d_name + "/schedstat");
        Run run;
        long long waiting = 0;
        if (!(stat >> run.ns >> waiting >> run.slices)) continue;
        total += run.ns;
        if (perThread) {
            std::ifstream comm(dir + "/" + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            (*perThread)[name + "/" + e->d_name] = run;
        }
    }
    closedir(d);
    return total;
}

// utime + stime from /proc/PID/stat, in clock ticks: coarse, but the usual account.
long long statTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// The kernel's high-water mark of the process's resident memory, in kB.
long peakRssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Key presses sent to the program's own top-level window, found by the pid its toolkit sets on it.
class KeySender {
public:
    explicit KeySender(pid_t pid) : pid_(pid), display_(XOpenDisplay(nullptr)) {}
    ~KeySender() {
        if (display_) XCloseDisplay(display_);
    }
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    bool press(KeySym sym) {
        if (!display_ || (!window_ && !(window_ = find()))) return false;
        XKeyEvent key{};
        key.display = display_;
        key.window = window_;
        key.root = DefaultRootWindow(display_);
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = XKeysymToKeycode(display_, sym);
        for (int type : {KeyPress, KeyRelease}) {
            key.type = type;
            XSendEvent(display_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       reinterpret_cast<XEvent*>(&key));
        }
        XFlush(display_);
        return true;
    }

private:
    Window find() {
        Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
        if (pidAtom == None) return 0;
        Window root = 0, parent = 0, *children = nullptr, found = 0;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success && data && items == 1 && format == 32 &&
                static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid_)
                found = children[i];
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return found;
    }

    pid_t pid_;
    Display* display_;
    Window window_ = 0;
};

void sleepSeconds(double s) {
    timespec ts{static_cast<time_t>(s), static_cast<long>((s - static_cast<double>(static_cast<time_t>(s))) * 1e9)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

int idle(double settle, double seconds, char** argv, bool play) {
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) execProgram(argv);
    sleepSeconds(settle);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "glowgrid-probe: %s ended early (exit %d)\n", argv[0], exitStatus(status));
        return 1;
    }
    // Threads come and go (an audio device closing ends one): each is read every tenth of a
    // second and counted at the last reading it had.
    std::map<std::string, Run> before, latest;
    if (threadsCpuNs(pid, &before) < 0) return 1;
    const long long k0 = statTicks(pid), t0 = monotonicNs();
    latest = before;
    KeySender keys(pid);
    long long nextKey = t0;
    int presses = 0;
    while (monotonicNs() - t0 < static_cast<long long>(seconds * 1e9)) {
        if (play && monotonicNs() >= nextKey) {
            presses += keys.press(XK_space);
            nextKey += kKeyEveryNs;
        }
        const double untilEnd = seconds - (monotonicNs() - t0) / 1e9 + 1e-3;
        const double untilKey = play ? (nextKey - monotonicNs()) / 1e9 : untilEnd;
        sleepSeconds(std::max(0.0, std::min({0.1, untilEnd, untilKey})));
        std::map<std::string, Run> now;
        threadsCpuNs(pid, &now);
        for (auto& [name, run] : now) latest[name] = run;
    }
    const long long k1 = statTicks(pid), t1 = monotonicNs();
    const long peak = peakRssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    long long used = 0, wakeUps = 0;
    for (auto& [name, run] : latest) {
        const Run was = before.count(name) ? before[name] : Run{};
        used += run.ns - was.ns;
        wakeUps += run.slices - was.slices;
    }
    const double wall = (t1 - t0) / 1e9;
    std::printf("cpu_percent %.4f\n", 100.0 * used / 1e9 / wall);
    std::printf("cpu_ms %.3f\n", used / 1e6);
    // Every time one of its threads was put on a CPU: a timer, a device's buffer, an event.
    std::printf("wake_ups %lld\n", wakeUps);
    std::printf("stat_ticks %lld\n", k1 - k0);
    std::printf("clock_ticks_per_second %ld\n", sysconf(_SC_CLK_TCK));
    std::printf("threads %zu\n", latest.size());
    std::printf("peak_rss_mb %.2f\n", peak / 1024.0);  // MiB, as the kernel counts kB
    if (play) std::printf("key_presses %d\n", presses);
    if (play && presses == 0) {
        std::fprintf(stderr, "glowgrid-probe: no window of %s took a key (is DISPLAY an X server?)\n", argv[0]);
        return 1;
    }
    for (auto& [name, run] : latest) {
        const Run was = before.count(name) ? before[name] : Run{};
        if (run.slices > was.slices)
            std::printf("thread %s %.3f ms %lld wake-ups\n", name.c_str(), (run.ns - was.ns) / 1e6, run.slices - was.slices);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: glowgrid-probe startup PROGRAM [ARGS...]\n"
                 "       glowgrid-probe idle SETTLE_SECONDS SECONDS PROGRAM [ARGS...]\n"
                 "       glowgrid-probe play SETTLE_SECONDS SECONDS PROGRAM [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "startup") == 0) return startup(argv + 2);
    const bool play = argc >= 5 && std::strcmp(argv[1], "play") == 0;
    if (argc >= 5 && (play || std::strcmp(argv[1], "idle") == 0))
        return idle(std::atof(argv[2]), std::atof(argv[3]), argv + 4, play);
    return usage();
}
