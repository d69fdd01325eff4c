// Measures what the user sees: sends real X input (XTest, as xdotool does)
// and polls the screen (XGetImage of a small region) until the picture
// changes, printing the time from the input to the first changed picture.
// Commands come one per line on standard input:
//
//   region X Y W H         screen region to watch (global pixels)
//   label TEXT             name printed with the following measurements
//   move X Y               pointer to X Y; measure
//   press B | release B    mouse button B (1 = left); measure
//   key KEYSYM             key press and release (e.g. a, BackSpace); measure
//   click X Y              move, press, release without measuring
//   -move X Y / -press B / -release B / -key KEYSYM    send without measuring
//   quiet MS               wait until the region stayed unchanged for MS
//   sleep MS
//   spawn COMMAND...       start a program (/bin/sh -c; prints "pid N"), the clock starts
//   content R G B N        wait until the region holds N pixels of that colour
//                          (+-6) and at least 3 other colours; prints the time
//                          since the last spawn or input
//
// Output: "<label> <milliseconds>" per measurement, "<label> timeout" after 5 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
    Display* display = nullptr;
    Window root{};
    int x = 0, y = 0, w = 1, h = 1;
    std::string label = "step";
    Clock::time_point reference = Clock::now();
    // Pause between two readings of the screen while waiting for a change
    // (UI_PROBE_POLL_US; 0 reads it in a busy loop).
    int pollMicroseconds = 500;

    std::vector<unsigned long> grab() const {
        XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (!image)
            return pixels;
        pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
            image->green_mask == 0xff00 && image->blue_mask == 0xff) {
            // The usual 24-bit screen: read the rows directly (XGetPixel per
            // pixel made a reading of the whole plan view take milliseconds).
            for (int j = 0; j < h; ++j) {
                const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                                  static_cast<size_t>(j) * static_cast<size_t>(image->bytes_per_line);
                for (int i = 0; i < w; ++i) {
                    const unsigned char* px = row + 4 * i;
                    pixels.push_back(static_cast<unsigned long>(px[0]) | static_cast<unsigned long>(px[1]) << 8 |
                                     static_cast<unsigned long>(px[2]) << 16);
                }
            }
        } else {
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    pixels.push_back(XGetPixel(image, i, j) & 0xffffff);
        }
        XDestroyImage(image);
        return pixels;
    }

    double sinceReference() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - reference).count();
    }

    // Sends an input (already queued on the display), then waits for the change.
    // The clock starts before the input leaves: a probe descheduled right
    // after sending would otherwise start it after the program had the event.
    // The screen is read every 0.5 ms, not in a busy loop: the probe and the
    // X server answering it would take a core of their own from the program
    // measured (a software renderer draws on all cores).
    void measureAfter(const std::vector<unsigned long>& before) {
        reference = Clock::now();
        XFlush(display);
        while (sinceReference() < 5000) {
            std::this_thread::sleep_for(std::chrono::microseconds(pollMicroseconds));
            if (grab() != before) {
                std::printf("%s %.1f\n", label.c_str(), sinceReference());
                std::fflush(stdout);
                return;
            }
        }
        std::printf("%s timeout\n", label.c_str());
        std::fflush(stdout);
    }

    void quiet(int ms) {
        auto last = grab();
        auto since = Clock::now();
        const auto start = Clock::now();
        while (std::chrono::duration<double, std::milli>(Clock::now() - since).count() < ms &&
               std::chrono::duration<double>(Clock::now() - start).count() < 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            auto now = grab();
            if (now != last) {
                last = std::move(now);
                since = Clock::now();
            }
        }
    }

    void content(unsigned long rgb, int count) {
        const auto near = [rgb](unsigned long p) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((rgb >> shift) & 0xff);
                if (std::abs(a - b) > 6)
                    return false;
            }
            return true;
        };
        while (sinceReference() < 10000) {
            const auto pixels = grab();
            int matching = 0;
            std::set<unsigned long> others;
            for (unsigned long p : pixels) {
                if (near(p))
                    ++matching;
                else if (others.size() < 3)
                    others.insert(p);
            }
            if (matching >= count && others.size() >= 3) {
                std::printf("%s %.1f\n", label.c_str(), sinceReference());
                std::fflush(stdout);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::printf("%s timeout\n", label.c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main() {
    Probe probe;
    probe.display = XOpenDisplay(nullptr);
    if (!probe.display) {
        std::fprintf(stderr, "ui_probe: no X display\n");
        return 1;
    }
    probe.root = DefaultRootWindow(probe.display);
    if (const char* poll = std::getenv("UI_PROBE_POLL_US"))
        probe.pollMicroseconds = std::max(0, std::atoi(poll));
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd) || cmd[0] == '#')
            continue;
        const bool measure = cmd[0] != '-';
        if (!measure)
            cmd.erase(0, 1);
        Display* d = probe.display;
        if (cmd == "region") {
            in >> probe.x >> probe.y >> probe.w >> probe.h;
        } else if (cmd == "label") {
            std::getline(in >> std::ws, probe.label);
        } else if (cmd == "move" || cmd == "press" || cmd == "release" || cmd == "key") {
            const auto before = measure ? probe.grab() : std::vector<unsigned long>();
            if (cmd == "move") {
                int x = 0, y = 0;
                in >> x >> y;
                XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            } else if (cmd == "key") {
                std::string name;
                in >> name;
                const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
                XTestFakeKeyEvent(d, code, True, CurrentTime);
                XTestFakeKeyEvent(d, code, False, CurrentTime);
            } else {
                unsigned button = 1;
                in >> button;
                XTestFakeButtonEvent(d, button, cmd == "press", CurrentTime);
            }
            if (measure)
                probe.measureAfter(before);
            else {
                XFlush(d);
                probe.reference = Clock::now();
            }
        } else if (cmd == "click") {
            int x = 0, y = 0;
            in >> x >> y;
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            XFlush(d);
            probe.reference = Clock::now();
        } else if (cmd == "quiet") {
            int ms = 100;
            in >> ms;
            probe.quiet(ms);
        } else if (cmd == "sleep") {
            int ms = 0;
            in >> ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        } else if (cmd == "spawn") {
            std::string rest;
            std::getline(in >> std::ws, rest);
            probe.reference = Clock::now();
            const pid_t child = fork();
            if (child == 0) {
                execl("/bin/sh", "sh", "-c", rest.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            std::printf("pid %d\n", static_cast<int>(child));
            std::fflush(stdout);
        } else if (cmd == "content") {
            unsigned r = 0, g = 0, b = 0;
            int n = 1;
            in >> r >> g >> b >> n;
            probe.content((r << 16) | (g << 8) | b, n);
        } else {
            std::fprintf(stderr, "ui_probe: unknown command %s\n", cmd.c_str());
        }
    }
    XCloseDisplay(probe.display);
    return 0;
}
