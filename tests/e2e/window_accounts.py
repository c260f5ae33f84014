#!/usr/bin/env python3
"""Signing in to a service that signs on by itself ("sso"), in a real window: the reader on a display of
its own (Xvfb), against the demo service on loopback, driven by mouse and key events (xdotool) and
asked what it shows through its window probe, as tests/e2e/window_walkthrough.py drives it. The
device holds no account of its own for such a service, so the sign-in sheet shows the service's web
page, which the demo service serves. The reader starts as after a first launch finished without an
account:

- the settings' Read Later, then Pocket: its sign-in page shows (whole: the "Loading…" toast that
  stood over it while it loaded has left no trace on it), a tap on the page allows it, and
  Pocket's row then leads to its account, whose Sign Out signs the person out;
- the service refuses the next sign-in as its page loads, while the screen is still sliding in: the
  person is told, the page goes, and Pocket signs in again as the first time;
- Twitter from the content guide's Accounts, its sign-in drilled into on the guide's stack: a
  refusal as the screen slides in, then a sign-in that opens Twitter's stories;
- on the phone, a writer held down on a timeline shows their popover, whose Follow the service
  hears.

    window_accounts.py READER DEMO_SERVICE [--tablet | --phone]

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import os
import plistlib
import shutil
import subprocess
import sys
import time
import urllib.request

import window_settings as settings
import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

SHOTS = {"display": None, "form": "tablet"}


def log(message):
    print(f"window accounts: {message}", flush=True)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    walkthrough.save_screen(SHOTS["display"], f"{SHOTS['form']}-accounts-{name}")


def colour_at(x, y):
    """The colour the display shows at a point, as (red, green, blue); None without ImageMagick."""
    if not shutil.which("import") or not SHOTS["display"]:
        return None
    answer = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                            env=dict(os.environ, DISPLAY=SHOTS["display"]), capture_output=True, text=True)
    for line in answer.stdout.splitlines():
        if line.startswith("0,0:"):
            return tuple(int(v) for v in line.split("(", 1)[1].split(")", 1)[0].split(",")[:3])
    return None


def page_shows_whole(probe, x, y, name):
    """The middle of the page, where the "Loading…" toast was while the page loaded, shows the page's
    own colour (as a plain part of the page above it does), not the toast left behind."""
    if colour_at(x, y) is None:
        log("ImageMagick's import is not installed: the page's pixels are not checked")
        return
    seen = {}

    def alike():
        # The page may still be painting its first frames once the reader is at rest: it is looked
        # at again until the two places agree or the step's time is up.
        seen["middle"], seen["above"] = colour_at(x, y), colour_at(x, y - 80)
        return max(abs(a - b) for a, b in zip(seen["middle"], seen["above"])) <= 24

    try:
        walkthrough.wait_until(probe, alike, "", seconds=STEP_SECONDS / 3)
    except Failure:
        raise Failure(f"{name}'s page shows {seen['middle']} where the loading toast was, not its own {seen['above']}")


def fail_next_sign_in(service):
    """The demo service refuses the next sign-in as its page loads."""
    request = urllib.request.Request(service + "/demo/failNextSignIn", method="POST", data=b"")
    with urllib.request.urlopen(request) as answer:
        if answer.status != 200:
            raise Failure("the demo service did not take the failing sign-in")


def page_middle(probe):
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    return wx + ww // 2, wy + wh // 2


def allow_on_the_page(probe, desktop, name):
    """The service's page fills the sign-in screen with its one Allow link: a click on it signs in,
    and the page goes."""
    x, y = page_middle(probe)
    probe.wait_for(f"at {x} {y}", f"web page Sign in to {name}", f"the sign-in shows {name}'s page")
    probe.wait_for("composing", "no", "the sign-in page comes to rest")
    shot(f"{name.lower()}-page")
    page_shows_whole(probe, x, y, name)
    # A click that comes while the page still settles may be lost: it is tried again while the
    # page stays.
    for _ in range(3):
        desktop.click((x, y + 40))
        if probe.await_answer(f"at {x} {y}", "web page", STEP_SECONDS / 3, until_not=True) is not None:
            break
    probe.wait_while(f"at {x} {y}", "web page", f"allowed, {name}'s page goes")
    probe.wait_for("composing", "no", "the reader comes to rest after the sign-in")


def refused(probe, desktop, name, open_sign_in):
    """The next sign-in is refused as its page loads, while the screen still slides in: the person
    hears of it, every alert is answered, and the page is gone."""
    open_sign_in()
    probe.wait_for("find Could Not Sign In", "top ", f"the refused {name} sign-in is explained")
    log(f"the refused {name} sign-in was explained")
    shot(f"{name.lower()}-refused")
    # Each alert that explains it is answered with its OK, until none is left.
    for _ in range(4):
        ok = probe.await_answer("find OK", "top ", STEP_SECONDS / 4)
        if ok is None:
            break
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
        ok = probe.await_answer("find OK", "top ", 1)
        if ok is not None:
            desktop.click(centre(ok[len("top "):].split()))
            probe.await_answer("find OK", "top ", STEP_SECONDS / 4, until_not=True)
    probe.wait_while("find Could Not Sign In", "top ", "OK closes the explanation")
    x, y = page_middle(probe)
    probe.wait_while(f"at {x} {y}", "web page", f"after the refusal, {name}'s page is gone")
    probe.wait_for("composing", "no", "the reader comes to rest after the refusal")


def read_later(probe, desktop, service):
    """Pocket from the settings' Read Later: signed in on its page, signed out from its account,
    refused once, and signed in again."""
    settings.PHONE[0] = SHOTS["form"] == "phone"
    settings.open_settings(probe, desktop, settings.PHONE[0])
    row = settings.scroll_to(probe, desktop, "Read Later", "the settings show Read Later")
    tap_until(probe, desktop, row, "find Pocket", "top ", "Read Later lists Pocket")
    probe.wait_for("composing", "no", "the read-later list comes to rest")

    def open_pocket():
        pocket = probe.wait_for("find Pocket", "top ", "the read-later list shows Pocket")
        desktop.click(centre(pocket))

    open_pocket()
    allow_on_the_page(probe, desktop, "Pocket")
    log("signed in to Pocket on its page")
    # Signed in, Pocket's row leads to its account, which offers to sign out.
    pocket = probe.wait_for("find Pocket", "top ", "back on the read-later list")
    tap_until(probe, desktop, pocket, "find Sign Out", "top ", "signed in, Pocket's row shows its account")
    probe.wait_for("composing", "no", "Pocket's account comes to rest")
    shot("pocket-account")
    sign_out = probe.wait_for("find Sign Out", "top ", "Pocket's account offers Sign Out")
    tap_until(probe, desktop, sign_out, "find Sign Out", "top ", "Sign Out signs out of Pocket", until_not=True)
    probe.wait_for("composing", "no", "the read-later list comes to rest after signing out")
    log("signed out of Pocket")

    fail_next_sign_in(service)
    refused(probe, desktop, "Pocket", open_pocket)
    open_pocket()
    allow_on_the_page(probe, desktop, "Pocket")
    pocket = probe.wait_for("find Pocket", "top ", "back on the read-later list")
    tap_until(probe, desktop, pocket, "find Sign Out", "top ", "signed in again, Pocket's row shows its account")
    shot("pocket-again")
    log("signed in to Pocket again after the refusal")
    # Escape leaves the settings one screen at a time.
    for _ in range(5):
        if all(probe.await_answer(f"find {text}", "top ", 1, until_not=True) is not None
               for text in ("Sign Out", "Pocket", "Hidden Contributors")):
            break
        desktop.key("Escape")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    probe.wait_while("find Hidden Contributors", "top ", "Escape closes the settings")
    probe.wait_for("composing", "no", "the contents come to rest once the settings close")


def guide_accounts(probe, desktop):
    """The content guide's Accounts: on the tablet from the red ribbon at the top right of the
    contents (a swipe away from the cover the reader opens on), on the phone from the contents'
    Content Guide button."""
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    guide = None
    for _ in range(4):
        guide = probe.await_answer("find Guide", "top ", STEP_SECONDS / 4)
        if guide is not None:
            break
        desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    if guide is None:
        raise Failure("the contents show no way into the content guide")
    tap_until(probe, desktop, guide[len("top "):].split(), "find Accounts", "top ", "the content guide opens")
    probe.wait_for("composing", "no", "the content guide comes to rest")
    accounts = probe.wait_for("find Accounts", "top ", "the content guide shows Accounts")
    tap_until(probe, desktop, accounts, "find Twitter", "top ", "Accounts lists the services to add")
    probe.wait_for("composing", "no", "the guide's accounts come to rest")


def twitter_from_the_guide(probe, desktop, service):
    """Twitter from the content guide's Accounts: its sign-in opens on the guide's own stack; a
    refusal as it slides in is explained and the sign-in goes, leaving the guide's list; the next
    sign-in signs in and Twitter's own stories take the guide's place."""
    fail_next_sign_in(service)

    def open_twitter():
        twitter = probe.await_answer("find Twitter", "top ", 1)
        if twitter is None:
            guide_accounts(probe, desktop)
            twitter = probe.wait_for("find Twitter", "top ", "the guide lists Twitter")
        else:
            twitter = twitter[len("top "):].split()
        desktop.click(centre(twitter))

    guide_accounts(probe, desktop)
    refused(probe, desktop, "Twitter", open_twitter)
    probe.wait_for("find Facebook", "top ", "after the refusal the guide's accounts show again")
    open_twitter()
    # The guide's row drills into the sign-in on its own stack, with a back button and Help.
    probe.wait_for("find Help", "top ", "the next Twitter sign-in opens, with its Help")
    allow_on_the_page(probe, desktop, "Twitter")
    probe.wait_for("find Twitter", "top ", "signed in, Twitter's stories open")
    probe.wait_while("find Facebook", "top ", "signed in, the guide has given way to Twitter's stories")
    shot("twitter-signed-in")
    log("signed in to Twitter from the guide after a refusal")


def follow_from_long_press(probe, desktop, service_log):
    """On the phone a writer held down on a timeline (a held mouse button is a long press) shows
    their popover; its Follow follows them, and the service hears of it."""
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    for _ in range(4):
        if probe.await_answer("find Sign in or create your account", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    probe.wait_for("find Sign in or create your account", "top ", "Escape leads back to the contents")
    news = None
    for _ in range(4):
        news = probe.await_answer("findexact Science", "top ", STEP_SECONDS / 4)
        if news is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    if news is None:
        raise Failure("the contents show no Science tile")
    tap_until(probe, desktop, news[len("top "):].split(), "find Sign in or create your account", "top ",
              "the Science tile opens its timeline", until_not=True)
    probe.wait_for("composing", "no", "the Science timeline comes to rest")
    # A page with a writer's footer is a page or two on: the footer's line gives the story's date
    # after the writer's name, with the writer's picture before it.
    footer = None
    for _ in range(6):
        footer = probe.await_answer("find Dec 16, 2025", "top ", STEP_SECONDS / 4)
        if footer is not None:
            break
        # The Down key turns the timeline's page (past the ad that may open it).
        desktop.key("Down")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    if footer is None:
        raise Failure("the Science timeline shows no writer's footer")
    probe.wait_for("composing", "no", "the page comes to rest")
    with open(service_log) as lines:
        before = sum("/v1/social/follow" in line or "/v1/curator/addedMagazine/" in line for line in lines)
    for _ in range(3):
        line = [int(v) for v in probe.wait_for("find Dec 16, 2025", "top ", "the footer names the writer")[:4]]
        picture = (line[0] - 24, line[1] + 8)
        desktop.run("mousemove", str(picture[0]), str(picture[1]), "mousedown", "1")
        shown = probe.await_answer("find Hide everywhere", "top ", STEP_SECONDS / 3)
        desktop.run("mouseup", "1")
        if shown is not None:
            break
    probe.wait_for("find Hide everywhere", "top ", "holding the writer down shows their popover")
    probe.wait_for("composing", "no", "the popover comes to rest")
    shot("author-popover")
    tap_until(probe, desktop, probe.wait_for("findexact Follow", "top ", "the popover offers Follow"),
              "find Hide everywhere", "top ", "Follow closes the popover", until_not=True)
    for _ in range(40):
        with open(service_log) as lines:
            if sum("/v1/social/follow" in line or "/v1/curator/addedMagazine/" in line for line in lines) > before:
                break
        # The popover is gone: the wait is a quarter of a second for the service's log to catch up.
        probe.await_answer("find Hide everywhere", "top ", 0.25)
    else:
        raise Failure("the service heard of no follow")
    shot("followed")
    log("followed the writer from their popover")


def main(arguments):
    def prepare(run):
        SHOTS["display"], SHOTS["form"] = run.display, run.form
        settings.DISPLAY[0], settings.FORM[0] = run.display, run.form
        walkthrough.home_with_defaults(run.home, {"userFinishedFirstLaunchSetup": True}, plistlib.FMT_XML)

    def walks(run):
        probe, desktop, phone, url = run.probe, run.desktop, run.phone, run.url
        read_later(probe, desktop, url)
        twitter_from_the_guide(probe, desktop, url)
        if phone:
            follow_from_long_press(probe, desktop, run.service_log)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-accounts-", say=log, prepare=prepare, shot=shot)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
