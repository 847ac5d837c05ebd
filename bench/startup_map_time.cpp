// Times the start-up of a window program: from just before it is started to
// the moment the X server maps its first top-level window, the moment the
// window appears on the screen. Then it kills the program, waits for it to
// end and prints the seconds ("0.123456").
//
//   startup_map_time [--min-width=PIXELS] PROGRAM [ARGS...]
//
// Runs against $DISPLAY, meant for an Xvfb server of its own without a window
// manager, where top-level windows are children of the root window: the
// MapNotify events of the root's children are selected before the program
// starts, so no map can slip by and no polling is needed. Pop-up windows
// (override-redirect: menus, tooltips) and windows of other processes (by
// their _NET_WM_PID) do not count. With --min-width the first window must be
// at least that wide: a smaller one (a message box shown before the window
// being timed) makes the run fail rather than time the wrong window. Exit
// status 1 then, or when the program ends or 60 seconds pass before a map.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// The process that made `window`, from the _NET_WM_PID property Qt sets;
// 0 when the window does not say.
pid_t WindowPid(xcb_connection_t* c, xcb_window_t window) {
    const char* name = "_NET_WM_PID";
    XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return 0;
    }
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
        return 0;
    }
    return static_cast<pid_t>(
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// The width of `window` as it was mapped; 0 when it cannot be asked.
int WindowWidth(xcb_connection_t* c, xcb_window_t window) {
    XcbReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->width : 0;
}

int Fail(const char* message) {
    std::fprintf(stderr, "startup_map_time: %s\n", message);
    return 1;
}

void EndChild(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    int minWidth = 0;
    if (argc > 1 && std::string_view(argv[1]).starts_with("--min-width=")) {
        minWidth = std::atoi(argv[1] + std::strlen("--min-width="));
        first = 2;
    }
    if (first >= argc) {
        std::fputs("Usage: startup_map_time [--min-width=PIXELS] PROGRAM [ARGS...]\n", stderr);
        return 2;
    }

    // A connection that fails now and then on a busy machine is tried again:
    // the clock has not started yet.
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection;
    int connectError = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        connection.reset(xcb_connect(nullptr, nullptr));
        connectError = xcb_connection_has_error(connection.get());
        if (connectError == 0) {
            break;
        }
        ::usleep(100000);
    }
    if (connectError != 0) {
        std::fprintf(stderr, "startup_map_time: cannot connect to the X server of $DISPLAY (%d)\n",
                     connectError);
        return 1;
    }
    xcb_connection_t* c = connection.get();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)));
    if (error) {
        return Fail("cannot watch the root window");
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        return Fail("cannot start the program");
    }
    if (child == 0) {
        ::close(xcb_get_file_descriptor(c));
        ::execvp(argv[first], argv + first);
        std::perror(argv[first]);
        std::_Exit(127);
    }
    const int childFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));

    const Clock::time_point deadline = start + std::chrono::seconds(60);
    bool ended = false;
    for (;;) {
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            const Clock::time_point mapped = Clock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect != 0) {
                continue;
            }
            // A window of an earlier program, whose last requests the server
            // may still be carrying out, is not this program's.
            if (const pid_t pid = WindowPid(c, map->window); pid != 0 && pid != child) {
                continue;
            }
            if (const int width = WindowWidth(c, map->window); width < minWidth) {
                EndChild(child);
                std::fprintf(stderr, "startup_map_time: the first window is %d pixels wide\n",
                             width);
                return 1;
            }
            EndChild(child);
            std::printf("%.6f\n", std::chrono::duration<double>(mapped - start).count());
            return 0;
        }
        if (ended) {
            EndChild(child);
            return Fail("the program ended before showing a window");
        }
        if (xcb_connection_has_error(c)) {
            EndChild(child);
            return Fail("lost the connection to the X server");
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            EndChild(child);
            return Fail("no window within 60 seconds");
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {childFd, POLLIN, 0}};
        ::poll(fds, childFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // Ended: one more look at the events that came before the end.
        ended = childFd >= 0 && (fds[1].revents & POLLIN) != 0;
    }
}
