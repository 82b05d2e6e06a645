// Starts a program on the X server of $DISPLAY and times it until its first
// top-level window is mapped, then ends it. Prints the milliseconds, and the
// minor and major page faults the program took until then:
//     time_to_window PROGRAM [ARGUMENTS...]
// The server is asked for window events before the program starts, so no map
// can slip by unseen; the program's output goes to /dev/null.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: time_to_window PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "time_to_window: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    // A program that ends without showing a window is reported, not waited for.
    XEvent event;
    for (bool mapped = false; !mapped;) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "time_to_window: the program ended without showing a window\n");
                return 1;
            }
            continue;
        }
        XNextEvent(display, &event);
        mapped = event.type == MapNotify && !event.xmap.override_redirect;
    }
    const auto shown = std::chrono::steady_clock::now();
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(shown - start).count();
    std::printf("%.3f %ld %ld\n", ms, usage.ru_minflt, usage.ru_majflt);
    XCloseDisplay(display);
    return 0;
}
