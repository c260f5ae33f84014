#!/usr/bin/env python3
"""The settings and the testers' tools in a real window: the reader on a display of its own (Xvfb),
against the demo service on loopback, driven by mouse and key events (xdotool) and asked what it
shows through its window probe, as tests/e2e/window_walkthrough.py drives it. The reader starts as a
tester's copy does after its first launch was finished without an account (the testers' mode on, a
tracker on this machine allowed over plain http):

- the internal settings take an issue tracker's address and credential, typed into their rows;
- About's Terms of Use opens in the reader's own web screen, not outside it;
- the settings' Sign In row opens the sign-in form, which signs the person in: the settings then offer
  to sign out;
- a story's Report a Bug form, sent, reaches the tracker the internal settings name: a small HTTP
  server on loopback that this test starts, which sees the report with its credential;
- on the tablet, a web video a few stories on plays in its item, goes full screen over the whole
  window with its player's button, and comes back into the item with the same button.

    window_settings.py READER DEMO_SERVICE [--tablet | --phone]

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import base64
import json
import os
import plistlib
import shutil
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

CREDENTIAL = base64.b64encode(b"tester:secretpass").decode()
ISSUE_KEY = "IPA-7"


def log(message):
    print(f"window settings: {message}", flush=True)


class Tracker:
    """The issue tracker on loopback: answers the user lookup, the new issue and its attachments, and
    keeps each request's path and whether it carried the credential."""

    def __init__(self):
        self.requests = []
        self.attached = threading.Event()
        tracker = self

        class Handler(BaseHTTPRequestHandler):
            def answer(self, body):
                data = json.dumps(body).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                tracker.note(self)
                if self.path.startswith("/rest/api/2/user/search"):
                    return self.answer([{"name": "pat"}])
                self.send_error(404)

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(length)
                tracker.note(self)
                if self.path == "/rest/api/2/issue":
                    return self.answer({"id": "10", "key": ISSUE_KEY})
                if self.path == f"/rest/api/2/issue/{ISSUE_KEY}/attachments":
                    self.answer([{"id": "1"}])
                    tracker.attached.set()
                    return
                self.send_error(404)

            def log_message(self, *arguments):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def note(self, handler):
        self.requests.append((handler.command, handler.path, handler.headers.get("Authorization")))

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def tester_home(home):
    """A tester's copy whose first launch was finished without an account."""
    walkthrough.home_with_defaults(home, {"userFinishedFirstLaunchSetup": True, "VavOvive": True,
                                          "JIRAAllowLoopbackHTTP": True, "JIRAEmailAddress": "pat@example.com"},
                                   plistlib.FMT_XML)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    walkthrough.save_screen(DISPLAY[0], f"{FORM[0]}-{name}")


DISPLAY = [None]
FORM = ["tablet"]
PHONE = [False]


def find(probe, text, what):
    return probe.wait_for(f"find {text}", "top ", what)


def open_settings(probe, desktop, phone):
    """The contents' gear, on the tablet a swipe away from the cover the reader opens on (on the
    phone, the settings button at the foot of the contents)."""
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    gear = None
    for _ in range(4):
        gear = probe.await_answer("find Settings", "top ", STEP_SECONDS / 4)
        if gear is not None:
            break
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
        if phone:
            desktop.drag((wx + ww // 2, wy + wh * 90 // 100), (wx + ww // 2, wy + wh * 20 // 100))
        else:
            desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    if gear is None:
        raise Failure("the contents show no settings button")
    tap_until(probe, desktop, gear[len("top "):].split(), "find Hidden Contributors", "top ",
              "the gear opens the settings")
    probe.wait_for("composing", "no", "the settings come to rest")


def scroll_to(probe, desktop, text, what):
    """The settings row named `text`, scrolled into sight with the wheel when it lies below."""
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    # Dragged as a finger drags it: up towards the table's end, then back down.
    x = wx + ww // 2
    for upwards in [True] * 6 + [False] * 6:
        answer = probe.await_answer(f"find {text}", "top ", 1)
        if answer is not None:
            # Where the row comes to rest, once the table has stopped moving.
            probe.await_answer("composing", "no", STEP_SECONDS / 4)
            answer = probe.await_answer(f"find {text}", "top ", 1)
        if answer is not None:
            return answer[len("top "):].split()
        low, high = wy + wh * 70 // 100, wy + wh * 40 // 100
        desktop.drag((x, low), (x, high)) if upwards else desktop.drag((x, high), (x, low))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    return find(probe, text, what)


def close_settings(probe, desktop):
    """Escape closes the settings' sheet, whichever of its screens shows."""
    for _ in range(4):
        desktop.key("Escape")
        if probe.await_answer("find Hidden Contributors", "top ", STEP_SECONDS / 4, until_not=True) is not None \
                and probe.await_answer("find Log Network", "top ", 1, until_not=True) is not None:
            break
    probe.wait_for("composing", "no", "the contents come to rest once the settings close")


KEY_NAMES = {" ": "space", "@": "at", ".": "period", "-": "minus", ":": "colon", "/": "slash",
             "=": "equal", "+": "plus"}


def type_text(desktop, text):
    """Key by key, as the keyboard sends them."""
    desktop.run("key", "--delay", "20", *(KEY_NAMES.get(c, c) for c in text))


def type_into(probe, desktop, row, text, what):
    # The row's field stands to the right of its title.
    x, y, w, h = (int(v) for v in scroll_to(probe, desktop, row, what)[:4])
    desktop.click((x + w + 80, y + h // 2))
    type_text(desktop, text)


def name_the_tracker(probe, desktop, tracker):
    """The internal settings' Tracker Address and Tracker Credential rows, typed in as a tester
    does; leaving the screen keeps what was typed."""
    row = scroll_to(probe, desktop, "Internal Settings", "the settings show the Internal Settings row")
    tap_until(probe, desktop, row, "find Log Network", "top ", "Internal Settings opens its screen")
    probe.wait_for("composing", "no", "the internal settings come to rest")
    for _ in range(3):
        type_into(probe, desktop, "Tracker Address", tracker.address, "the internal settings' address row")
        if probe.await_answer(f"find {tracker.address}", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for(f"find {tracker.address}", "top ", "the address row shows what was typed")
    type_into(probe, desktop, "Tracker Credential", CREDENTIAL, "the internal settings' credential row")
    desktop.key("Return")
    shot("tracker")
    close_settings(probe, desktop)
    log("named the tracker in the internal settings")


def terms_in_the_reader(probe, desktop, tracker):
    """About's Terms of Use: the demo service's page shows in the reader's window."""
    row = scroll_to(probe, desktop, "About", "the settings show the About row")
    tap_until(probe, desktop, row, "find Terms of Use", "top ", "About opens its screen")
    terms = find(probe, "Terms of Use", "About shows its Terms of Use button")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    middle = f"at {wx + ww // 2} {wy + wh * 60 // 100}"
    tap_until(probe, desktop, terms, middle, "web page Demo service: /terms", "Terms of Use opens in the reader")
    shot("terms")
    log("About's Terms of Use opened in the reader")
    close_settings(probe, desktop)


def sign_in(probe, desktop, tracker):
    """The settings' Sign In row opens the form; the demo account signs in and the settings offer
    to sign out instead."""
    row = scroll_to(probe, desktop, "Sign In", "the signed-out settings show Sign In")
    tap_until(probe, desktop, row, "find Username", "top ", "Sign In opens the sign-in form")
    probe.wait_for("composing", "no", "the sign-in form comes to rest")
    for _ in range(3):
        desktop.click(centre(find(probe, "Username", "the sign-in form's user name row")))
        desktop.type("demo")
        if probe.await_answer("find demo", "top ", STEP_SECONDS / 4) is not None:
            break
    find(probe, "demo", "the user name row shows what was typed")
    desktop.key("Tab")
    desktop.type("demo")
    desktop.key("Return")
    probe.wait_while("find Username", "top ", "the form goes once signed in")
    # Signed in, the settings close over the contents; opened again, they offer to sign out.
    probe.wait_for("composing", "no", "the contents come to rest after signing in")
    shot("signed-in")
    open_settings(probe, desktop, PHONE[0])
    scroll_to(probe, desktop, "Sign Out", "signed in, the settings offer to sign out")
    log("Sign In signed the person in")


def report_a_bug(probe, desktop, tracker, phone):
    """A News story's More, then Report a Bug: the form, given a summary and sent, reaches the
    tracker named in the internal settings, with its credential."""
    close_settings(probe, desktop)
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    tile = find(probe, "News", "the contents show the News tile")
    title = "School meals to use more food" if phone else "Flood defences at Brackwater"
    tap_until(probe, desktop, tile, f"find {title}", "top ", "the News tile opens the section")
    probe.wait_for("composing", "no", "the section comes to rest")
    story = find(probe, title, "the section shows its story")
    tap_until(probe, desktop, story, "find More", "top ", "the story opens with its More button")
    probe.wait_for("composing", "no", "the open story comes to rest")
    more = find(probe, "More", "the open story's More button")
    tap_until(probe, desktop, more, "find Report a Bug", "top ", "More offers Report a Bug")
    probe.wait_for("composing", "no", "the item sheet comes to rest")
    row = find(probe, "Report a Bug", "the item sheet's Report a Bug row")
    tap_until(probe, desktop, row, "find Reproducible", "top ", "Report a Bug opens the form")
    probe.wait_for("composing", "no", "the report form comes to rest")
    # The summary's field is the row under Reproducible.
    x, y, w, h = (int(v) for v in find(probe, "Reproducible", "the form's Reproducible row")[:4])
    desktop.click((x + w // 2, y + h // 2 + 42))
    type_text(desktop, "Pages stick")
    probe.wait_for("find Pages stick", "top ", "the summary shows what was typed")
    shot("report-form")
    send = find(probe, "Send", "the form's Send button")
    desktop.click(centre(send))
    if not tracker.attached.wait(STEP_SECONDS * 2):
        raise Failure(f"the report did not reach the tracker; it saw {tracker.requests}")
    expected = f"Basic {CREDENTIAL}"
    if any(authorization != expected for _, _, authorization in tracker.requests):
        raise Failure(f"a request to the tracker came without its credential: {tracker.requests}")
    log("the bug report reached the tracker with its credential")
    probe.wait_while("find Reproducible", "top ", "the form goes once sent")
    shot("report-sent")


VIDEO = "Residents of Port Selby win"


def dismiss_issue_alert(probe, desktop):
    """The alert that names the new issue; a tap that lands while it still comes in is not taken."""
    probe.wait_for("find Copy Link", "top ", "the tracker's answer names the new issue")
    ok = find(probe, "OK", "the alert's OK button")
    probe.wait_for("composing", "no", "the alert comes to rest")
    for _ in range(3):
        desktop.click(centre(ok))
        if probe.await_answer("find Copy Link", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Copy Link", "top ", "OK closes the report's alert")


def play_full_screen_and_back(probe, desktop, window, column):
    """The video's poster, somewhere in the window's middle column at the heights `column` lists:
    a tap on it plays, its player's button takes it full screen and back."""
    wx, wy, ww, wh = window
    # The poster has its play button in the middle: a tap there plays (unless the item has already
    # started its player), and the player's page comes in once it has loaded.
    # A tap that came while the item still settled is not taken: while only the poster shows (no
    # page loading in its place), it is tapped again every few seconds, three times at most. Taps
    # closer together would make a double tap, which closes the open item.
    page = None
    taps, tapped_at = 0, None
    middle = column[len(column) // 2]
    deadline = time.monotonic() + STEP_SECONDS * 2
    while time.monotonic() < deadline:
        seen_at = [(y, probe.ask(f"at {wx + ww // 2} {y}")) for y in column]
        playing = [y for y, seen in seen_at if seen.startswith("web page") and VIDEO in seen]
        if playing:
            page = (wx + ww // 2, playing[0])
            break
        poster = [y for y, seen in seen_at if "ImageView" in seen]
        loading = any(seen.startswith("web page") or "TSProgressView" in seen for _, seen in seen_at)
        settled = tapped_at is None or time.monotonic() - tapped_at >= 4
        if poster and not loading and taps < 3 and settled:
            desktop.click((wx + ww // 2, (poster[0] + poster[-1]) // 2))
            taps, tapped_at = taps + 1, time.monotonic()
        # The player's page comes in over the poster's middle once it has loaded.
        probe.await_answer(f"at {wx + ww // 2} {middle}", "web page", 1)
    if page is None:
        raise Failure("the video's player page never shows")
    probe.wait_for("composing", "no", "the playing item comes to rest")
    shot("video-inline")
    corner = f"at {wx + 10} {wy + wh - 10}"
    if probe.ask(corner).startswith("web page"):
        raise Failure("before full screen, the player's page already covers the window's corner")
    # The player's own full-screen button, at the bottom right of its page.
    x, y = page
    inside = lambda px, py: probe.ask(f"at {px} {py}").startswith("web page")
    while inside(x, y + 10):
        y += 10
    right = page[0]
    while inside(right + 10, (page[1] + y) // 2):
        right += 10
    # A click on it takes the film full screen, and a second one would take it back: a click that
    # lands while the page still settles is not taken, so it is tried again only while no player
    # has come over the item (its title still shows).
    for _ in range(3):
        desktop.click((right - 30, y - 30))
        if probe.await_answer(f"find {VIDEO}", "top ", STEP_SECONDS / 3, until_not=True) is not None:
            break
    probe.wait_for(corner, "web page", "the player's button takes the video to full screen")
    probe.wait_while(f"find {VIDEO}", "top ", "in full screen the video covers its title")
    probe.wait_for("composing", "no", "the full-screen video comes to rest")
    shot("video-full-screen")
    log("the web video went full screen")
    # A click that lands while the full-screen page still settles is not taken: it is tried again
    # only once the title has stayed away a while.
    for _ in range(3):
        desktop.click((wx + ww - 30, wy + wh - 30))
        if probe.await_answer(f"find {VIDEO}", "top ", STEP_SECONDS / 2) is not None:
            break
    probe.wait_for(f"find {VIDEO}", "top ", "the button again brings the video's title back")
    probe.wait_while(corner, "web page", "back from full screen, the page lies in its item again")
    probe.wait_for(f"at {page[0]} {page[1]}", "web page", "back from full screen, the page lies in its item")
    probe.wait_for("composing", "no", "the item comes to rest")
    shot("video-back")
    log("the web video came back from full screen")


def web_video_full_screen(probe, desktop, tracker):
    """On the tablet, the News video a few stories after the reported one: its player page plays in
    the open item, the player's full-screen button takes it over the whole window, and the same
    button brings it back into the item."""
    dismiss_issue_alert(probe, desktop)
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    # The open story turns to the next ones with the Right key, until the video's.
    title = None
    for _ in range(10):
        title = probe.await_answer(f"find {VIDEO}", "top ", 2)
        if title is not None:
            break
        desktop.key("Right")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    if title is None:
        raise Failure("the open stories never turn to the video")
    tx, ty, tw, th = (int(v) for v in title[len("top "):].split()[:4])
    probe.wait_for("composing", "no", "the video's item comes to rest")
    play_full_screen_and_back(probe, desktop, (wx, wy, ww, wh), range(ty + th, wy + wh - 60, 20))


def main(arguments):
    tracker = Tracker()

    def prepare(run):
        DISPLAY[0], FORM[0], PHONE[0] = run.display, run.form, run.phone
        run.at_end.append(tracker.stop)
        tester_home(run.home)

    def walks(run):
        probe, desktop, phone = run.probe, run.desktop, run.phone
        for journey in (name_the_tracker, terms_in_the_reader, sign_in):
            open_settings(probe, desktop, phone)
            journey(probe, desktop, tracker)
        report_a_bug(probe, desktop, tracker, phone)
        if not phone:
            web_video_full_screen(probe, desktop, tracker)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-settings-", say=log, prepare=prepare, shot=shot)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
