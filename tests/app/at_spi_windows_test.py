"""Every window of the program, as a screen reader sees it through AT-SPI.

Runs the window tour on a virtual X display with its own session bus and
accessibility bus, then asks the accessibility registry for the program's
top-level windows: each must have the role and the name the tour declares.
Exits 77 (skipped) when a tool it needs is not installed.
"""
import os
import shutil
import subprocess
import sys
import time

TOOLS = ["Xvfb", "dbus-daemon", "/usr/libexec/at-spi-bus-launcher"]
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
ACCESSIBLE = "org.a11y.atspi.Accessible"


def main(tour):
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    try:
        import dbus
    except ImportError:
        missing.append("python3-dbus")
    if missing:
        print("skipped: not installed:", ", ".join(missing))
        return 77

    started = []
    try:
        display = start_display(started)
        session = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 check=True, capture_output=True, text=True).stdout.split()
        started.append(("pid", int(session[1])))
        env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=session[0], QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")
        env.pop("QT_ACCESSIBILITY", None)
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        bus = dbus.bus.BusConnection(session[0])
        a11y_address = wait_for(lambda: bus.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus"), "the accessibility bus")
        program = subprocess.Popen([tour], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        started.append(program)
        declared = []
        for line in program.stdout:
            line = line.rstrip("\n")
            if line == "ready":
                break
            declared.append(tuple(line.split("\t")))
        else:
            print("the window tour ended before it was ready")
            return 1
        a11y = dbus.bus.BusConnection(str(a11y_address))
        reported = wait_for(lambda: windows_of(a11y, "quillory-window-tour", len(declared)), "the tour's windows")
        missing_windows = list(declared)
        for window in reported:
            if window in missing_windows:
                missing_windows.remove(window)
        print("declared:", declared)
        print("reported:", reported)
        if missing_windows or len(reported) != len(declared):
            print("not reported as declared:", missing_windows)
            return 1
        print(f"{len(declared)} passed, 0 failed")
        return 0
    finally:
        for process in reversed(started):
            if isinstance(process, tuple):
                try:
                    os.kill(process[1], 15)
                except ProcessLookupError:
                    pass
            else:
                if process.stdin:
                    process.stdin.close()
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()


def start_display(started):
    """A virtual X display on a free number, as told by the server itself."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    started.append(server)
    os.close(write_end)
    with os.fdopen(read_end) as told:
        number = told.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return ":" + number


def windows_of(a11y, application, expected):
    """(role, name) of each top-level window of the application, once it shows `expected` of them."""
    def get(name, path):
        return a11y.get_object(name, path, introspect=False)
    for name, path in get(*ROOT).GetChildren(dbus_interface=ACCESSIBLE):
        application_object = get(name, path)
        title = application_object.Get(ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties")
        if str(title) != application:
            continue
        windows = []
        for child_name, child_path in application_object.GetChildren(dbus_interface=ACCESSIBLE):
            child = get(child_name, child_path)
            windows.append((str(child.GetRoleName(dbus_interface=ACCESSIBLE)),
                            str(child.Get(ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties"))))
        if len(windows) >= expected:
            return windows
    return None


def wait_for(ask, what, seconds=30):
    deadline = time.monotonic() + seconds
    last_error = None
    while time.monotonic() < deadline:
        try:
            answer = ask()
            if answer:
                return answer
        except Exception as error:  # the bus or the program may not be up yet
            last_error = error
        time.sleep(0.2)
    raise RuntimeError(f"gave up waiting for {what}: {last_error}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
