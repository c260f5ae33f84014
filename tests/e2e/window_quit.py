#!/usr/bin/env python3
"""The reader's end in a real window (Xvfb), against the demo service on loopback: a new account
made as in the walkthrough, then the reader is ended as a desktop ends it, and it must end as a quit
does: exit status 0, nothing from the sanitizers in its log, and what a quit saves written after the
end began (the user's files, the loaded stories, the settings, the usage queue).

    window_quit.py READER DEMO_SERVICE --close | --signal

--close opens a story and, while its web page shows, closes the window as a window manager's close
button does (WM_DELETE_WINDOW). --signal sends SIGTERM, as a desktop's log-out does, on the contents.

Exits 0 when the end was a quit, 1 when not (its log says why and shows the reader's log), and 77
(skipped) when Xvfb, xdotool or the X library is missing.
"""

import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys

import window_walkthrough as walkthrough
from window_walkthrough import Failure, centre

# The longest the reader may take to end.
END_SECONDS = 60
# What a quit writes, under the reader's home; the usage queue is a folder of event files.
SAVED_AT_THE_END = [
    "Documents/tocSections.archive",
    "Documents/currentUserAccounts.archive",
    "Documents/magazines.archive",
    "Library/Caches/CachedFeeds.json",
    "Library/Preferences/com.tessary.reader.plist",
]
USAGE_QUEUE = "Library/Caches/usage/events"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


def log(message):
    print(f"window quit: {message}", flush=True)


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def x11():
    name = ctypes.util.find_library("X11")
    return ctypes.CDLL(name) if name else None


def close_window(display, window):
    """What a window manager's close button sends: WM_DELETE_WINDOW in a WM_PROTOCOLS message."""
    x = x11()
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x.XOpenDisplay(display.encode())
    if not connection:
        raise Failure(f"cannot open the display {display}")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x.XFlush(connection)
    x.XCloseDisplay(connection)


def reader_window(display):
    """The reader's top-level window: the one named Tessary (the web engine's own are unnamed)."""
    found = subprocess.run(["xdotool", "search", "--name", "^Tessary$"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True).stdout.split()
    if not found:
        raise Failure("no window named Tessary")
    return int(found[0])


def to_the_contents(probe, desktop):
    """The first launch as in the walkthrough: the cover, the topics, a new account, the contents."""
    probe.wait_for("find Flip to get started", "top ", "the welcome cover shows its hint")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    nxt = probe.wait_for("find Next", "top ", "the topics page shows its Next button")
    walkthrough.tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    walkthrough.sign_up(probe, desktop)
    walkthrough.read_welcome(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    return wx, wy, ww, wh


def open_a_story(probe, desktop, window):
    wx, wy, ww, wh = window
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    story = "Flood defences at Brackwater"
    walkthrough.tap_until(probe, desktop, news, f"find {story}", "top ", "the News section shows the story's box")
    tile = probe.wait_for(f"find {story}", "top ", "the story's box")
    walkthrough.tap_until(probe, desktop, tile, "find Close", "top ", "the open story's close button is on top")
    probe.wait_for(f"at {wx + ww // 2} {wy + wh // 2}", f"web page {story}", "the open story shows its own page")
    log("a story's web page shows")


def written_times(home):
    times = {}
    for name in SAVED_AT_THE_END:
        path = os.path.join(home, name)
        times[name] = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    queue = os.path.join(home, USAGE_QUEUE)
    times[USAGE_QUEUE] = set(os.listdir(queue)) if os.path.isdir(queue) else set()
    return times


def check_saved(home, before):
    after = written_times(home)
    stale = [name for name in SAVED_AT_THE_END
             if after[name] is None or (before[name] is not None and after[name] <= before[name])]
    if stale:
        raise Failure(f"not written at the end: {', '.join(stale)}")
    if not after[USAGE_QUEUE] - before[USAGE_QUEUE]:
        raise Failure("the usage queue was not written at the end")


def check_log(path):
    with open(path, errors="replace") as lines:
        marked = [line for line in lines if any(mark in line for mark in SANITIZER_MARKS)]
    if marked:
        raise Failure(f"the sanitizers reported: {marked[0].strip()}")


def main(arguments):
    def walks(run):
        probe, desktop, reader, home, display = run.probe, run.desktop, run.reader, run.home, run.display
        mode = run.flags[0]
        window = to_the_contents(probe, desktop)
        if mode == "--close":
            open_a_story(probe, desktop, window)
        before = written_times(home)
        if mode == "--close":
            close_window(display, reader_window(display))
            log("closed the window")
        else:
            reader.send_signal(signal.SIGTERM)
            log("sent SIGTERM")
        try:
            status = reader.wait(timeout=END_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"the reader did not end within {END_SECONDS} s")
        if status != 0:
            raise Failure(f"the reader ended with status {status}")
        check_log(run.reader_log)
        check_saved(home, before)
        log("the reader ended as a quit does")

    def missing(flags):
        return "the X library is missing" if flags == ["--close"] and not x11() else None

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-quit-", say=log, timed=False,
                                flags=("--close", "--signal"), phone_flags=(), one_flag=True, missing=missing)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
