#!/usr/bin/env python3
"""The reader with its service gone, in a real window (Xvfb), on one form: a new user starts it while
nothing listens at the service's address, goes through the first launch to the sign-up, is told the
account could not be made and keeps the form, whose Save makes it once the service is back. Then the
service dies again mid-run: on the tablet the open section's reload says it could not refresh and
keeps the stories; on the phone the guide's notifications say they could not be loaded (not that
nothing is new), and come once the service is back.

    window_offline.py READER DEMO_SERVICE --tablet | --phone

Exits 0 when every step saw what it should, 1 when one did not (its log says which, with the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import os
import subprocess
import sys

import window_walkthrough as walkthrough
from window_walkthrough import Failure, centre, tap_until, STEP_SECONDS

# Shown when the sign-up cannot reach the service, and over a section whose stories did not come.
SIGN_UP_FAILED = "Couldn't Create Account"
NOT_LOADED = "The stories could not be loaded"
# Said by a reload that did not reach the service.
REFRESH_FAILED = "Couldn't refresh"


def log(message):
    print(f"window offline: {message}", flush=True)


def shot(run, name):
    walkthrough.save_screen(run.display, f"offline-{run.form}-{name}")


def port_of(url):
    return int(url.rsplit(":", 1)[1].split("/")[0])


def stop_service(run):
    """Ends the demo service the run started (or restarted): nothing listens at its address after."""
    service = run.processes[1]
    service.terminate()
    service.wait(timeout=10)
    log("the service is gone")


def restart_service(run):
    """A new demo service on the address the reader was started with."""
    service = subprocess.Popen(
        [run.service_program, "--port", str(port_of(run.url)), "--usage-log",
         os.path.join(run.folder, "usage-again.log")],
        stdout=subprocess.PIPE, stderr=open(os.path.join(run.folder, "service-again.log"), "w"), text=True)
    run.processes[1] = service
    url = service.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        raise Failure(f"the demo service did not come back at {run.url} ({url!r})")
    log("the service is back")


def to_the_sign_up(run):
    """The first launch as a new user goes through it, up to the sign-up form, filled in and sent."""
    probe, desktop = run.probe, run.desktop
    hint = "Swipe up to get started" if run.phone else "Flip to get started"
    probe.wait_for(f"find {hint}", "top ", "the welcome cover shows its hint with no service")
    wx, wy, ww, wh = (int(v) for v in probe.wait_for("window", "", "the window's place")[:4])
    if run.phone:
        up = ((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        desktop.drag(*up)
        probe.wait_for("find Keep flipping to continue", "top ", "the interests page asks to go on")
        desktop.drag(*up)
    else:
        desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    shot(run, "picker")
    nxt = probe.wait_for("find Next", "top ", "the topics page shows its Next button with no service")
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form with no service")
    walkthrough.sign_up(probe, desktop)


def sign_up_while_dead(run):
    """No service at the first launch: the sign-up says so and keeps the form; once the service is
    back, OK and Save make the account and the contents come."""
    probe, desktop = run.probe, run.desktop
    to_the_sign_up(run)
    probe.wait_for(f"find {SIGN_UP_FAILED}", "top ", "a sign-up with no service says the account was not made")
    probe.wait_for("composing", "no", "the failed sign-up's alert comes to rest")
    shot(run, "sign-up-failed")
    ok = probe.wait_for("find OK", "top ", "the failed sign-up's alert has its OK")
    tap_until(probe, desktop, ok, f"find {SIGN_UP_FAILED}", "top ", "OK closes the alert", until_not=True)
    probe.wait_for("find Bea Example", "top ", "the sign-up form stays after the failure with what was typed")
    log("the failed sign-up said so and kept the form")
    restart_service(run)
    save = probe.wait_for("findexact Save", "top ", "the sign-up form's Save")
    tap_until(probe, desktop, save, "find Bea Example", "top ", "Save with the service back sends the form",
              until_not=True)
    if run.phone:
        walkthrough.escape_welcome(probe, desktop)
    else:
        walkthrough.read_welcome(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the sign-up made again with the service back leads to the contents")
    log("with the service back the same form made the account")


def reload_while_dead(run):
    """Tablet: the service dies while a section is open; the section's reload button says the
    section could not be refreshed, and the stories on screen stay."""
    probe, desktop = run.probe, run.desktop
    wx, wy, ww, wh = (int(v) for v in probe.wait_for("window", "", "the window's place")[:4])
    tile = probe.wait_for("find News", "top ", "the contents show the News tile")
    story = "Flood defences at Brackwater"
    tap_until(probe, desktop, tile, f"find {story}", "top ", "the News tile opens its section")
    probe.wait_for("composing", "no", "the News section comes to rest")
    stop_service(run)
    # The reload button sits at the left end of the section's bottom bar.
    tap_until(probe, desktop, (wx + 24, wy + wh - 32, 16, 16), f"find {REFRESH_FAILED}", "top ",
              "a reload with the service gone says the section could not be refreshed")
    probe.wait_for("composing", "no", "the failed reload comes to rest")
    shot(run, "reload-failed")
    probe.wait_while("find Loading", "top ", "the failed reload's progress goes")
    probe.wait_for(f"find {story}", "top ", "the stories on screen stay after a failed reload")
    log("a reload with the service gone said so and kept the stories")


def notifications_while_dead(run):
    """Phone: the service dies with the contents shown; the guide's Notifications, fetched afresh
    each time they come, say they could not be loaded rather than that nothing is new, and once the
    service is back, coming to them again brings the list."""
    probe, desktop = run.probe, run.desktop
    probe.wait_for("composing", "no", "the contents come to rest")
    stop_service(run)
    guide = probe.wait_for("find Content Guide", "top ", "the contents offer the content guide")
    tap_until(probe, desktop, guide, "find Notifications", "top ", "the guide button opens the guide")
    probe.wait_for("composing", "no", "the guide comes to rest")
    row = probe.wait_for("find Notifications", "top ", "the guide shows its Notifications row")
    tap_until(probe, desktop, row, f"find {NOT_LOADED}", "top ",
              "the notifications with the service gone say they could not be loaded")
    shot(run, "notifications-not-loaded")
    if probe.ask("find Nothing new yet").startswith("top "):
        raise Failure("the notifications that could not be loaded call themselves empty")
    log("the notifications said they could not be loaded")
    restart_service(run)
    desktop.key("Escape")
    row = probe.wait_for("find Notifications", "top ", "Escape returns to the guide's Notifications row")
    probe.wait_for("composing", "no", "the guide comes to rest again")
    tap_until(probe, desktop, row, "find Content Guide", "top ", "the Notifications row opens them again",
              until_not=True)
    probe.wait_while("find Loading", "top ", "the notifications with the service back are fetched")
    probe.wait_for("composing", "no", "the notifications come to rest")
    if probe.ask(f"find {NOT_LOADED}").startswith("top "):
        raise Failure("the notifications with the service back still say they could not be loaded")
    shot(run, "notifications-back")
    log("with the service back the notifications came")


def offline_walk(run):
    stop_service(run)
    run.start_reader()
    sign_up_while_dead(run)
    (notifications_while_dead if run.phone else reload_while_dead)(run)


def main(arguments):
    form = {}

    def walks(run):
        form["run"] = run
        offline_walk(run)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-offline-", say=log, start_reader=False,
                                shot=lambda name: shot(form["run"], name) if "run" in form else None,
                                flags=("--tablet", "--phone"), one_flag=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
