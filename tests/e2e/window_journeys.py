#!/usr/bin/env python3
"""A person's everyday journeys in a real window, driven as tests/e2e/window_walkthrough.py drives
the reader (Xvfb, xdotool, the reader's window probe) against the demo service on loopback.

On the phone: the first launch with two topics picked and the sign-up form filled with Tab and
Return (its name copied and pasted back, no on-screen keyboard), the contents then naming the person
and holding the topics; the first timeline's hint, over which the header's menu button opens the
guide at the first click, the hint going with the timeline; a picture full screen zoomed with the
wheel and Ctrl; a story's link to the original followed and left with Escape and with the page's
back arrow, then its forward arrow, and the Options sheet over that full-screen page; End and Home
on the contents; a wide, low window showing the whole contents page; a section removed on their second
page, which stays; an eleven-minute audio story played, its player's drawer opened from the
timeline's header with the time played and the time left, and closed alone by Escape; a story opened and left with its back arrow and with Escape, the wheel scrolling its
page; a like kept after the comments were opened and taken back by a second tap; the comments'
likers, a liker's profile with what they flipped, and back one screen at a time; the guide's search
opening the stories about a query; Sign Out answered with Return, and a sign-in whose wrong
password's alert Return answers and Escape closes, each leaving the form as typed, before the right
password brings the person's own contents back; then a story's Read Later with no service chosen
opening the service chooser, whose Done closes it.

On the tablet: the first launch with two topics picked and the sign-up form filled with Tab and
Return (its name copied and pasted back), the contents then naming the person and holding the
topics; a status update's comments opened from its writer's avatar and closed with Escape; its like
kept after the comments were opened again and taken back by a second click, the service hearing one
like and one unlike; the likers' line, a liker's profile with what they flipped, and back; Alt+Left
and the mouse's back button each closing the comments; a comment posted under the person's own name; a
second search typed over the first one's kept query; a story that came in on the service, brought
by the section footer's Refresh; Twitter signed in to from the guide's Accounts, its section
showing status updates; a story's Read Later with no service chosen opening the service
chooser, whose Done closes it; one's own profile, which offers no Follow; and Ctrl+Q quitting the
reader.

    window_journeys.py READER DEMO_SERVICE [--tablet | --phone]

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import json
import os
import shutil
import subprocess
import sys
import time
import urllib.parse
import urllib.request

import window_accounts as accounts
import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

DISPLAY = [None]
FORM = ["tablet"]


def log(message):
    print(f"window journeys: {message}", flush=True)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    # The reader's window lies at the display's top left.
    size = "375x667+0+0" if FORM[0] == "phone" else "1280x1024+0+0"
    walkthrough.save_screen(DISPLAY[0], f"{FORM[0]}-{name}", size)


def window_of(probe):
    return tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])


def at_rest(probe, what):
    probe.wait_for("composing", "no", what)


def press_until(probe, desktop, key, question, wanted, what, until_not=False, tries=3):
    """Presses `key` until the screen answers; a key that comes while something still moves is not
    taken, as a tap would not be."""
    for _ in range(tries):
        desktop.key(key)
        if probe.await_answer(question, wanted, STEP_SECONDS / 4, until_not) is not None:
            return
    (probe.wait_while if until_not else probe.wait_for)(question, wanted, what)


def click_until(probe, desktop, point, question, wanted, what, until_not=False, tries=3):
    for _ in range(tries):
        desktop.click(point)
        if probe.await_answer(question, wanted, STEP_SECONDS / 4, until_not) is not None:
            return
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    (probe.wait_while if until_not else probe.wait_for)(question, wanted, what)


def shown(probe, text):
    return probe.ask(f"find {text}").startswith("top ")


def copy_and_paste(probe, desktop, text):
    """In the focused field that shows `text`: Ctrl+A and Ctrl+C copy it (to the desktop's clipboard
    too), Backspace empties the field, and Ctrl+V puts it back."""
    desktop.key("ctrl+a")
    desktop.key("ctrl+c")
    desktop.key("BackSpace")
    probe.wait_while(f"find {text}", "top ", "Ctrl+A and Backspace empty the field")
    if shutil.which("xclip"):
        copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                                env=dict(os.environ, DISPLAY=DISPLAY[0]), timeout=10).stdout
        if copied != text:
            raise Failure(f"Ctrl+C put '{copied}' on the desktop's clipboard, not '{text}'")
    desktop.key("ctrl+v")
    probe.wait_for(f"find {text}", "top ", "Ctrl+V pastes what was copied")
    log(f"copied '{text}' and pasted it back")


# The journeys on the phone.

def own_contents(probe, desktop, whose):
    """The contents' second page names the person, and Home goes back to the first, which holds the
    topics they picked, then the defaults, and no other topic."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        if probe.await_answer("find Bea Example", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    probe.wait_for("find Bea Example", "top ", f"{whose}, the contents show Bea Example")
    for elsewhere in ("Swipe up to get started", "Create Your Account", "Full Name"):
        if shown(probe, elsewhere):
            raise Failure(f"{whose}, the contents still show '{elsewhere}'")
    unpicked_absent(probe, whose)
    log(f"{whose}, the contents show the typed name and the picked topics")
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home goes to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    contents_in_order(probe, whose)
    unpicked_absent(probe, whose)


def contents_in_order(probe, whose):
    """The contents' page in view holds the picked topics first, then the first launch's defaults,
    row by row."""
    tiles = {}
    for title in CONTENTS_ORDER:
        x, y = centre(probe.wait_for(f"findexact {title}", "top ", f"{whose}, the contents show {title}"))
        tiles[title] = (y // 40, x)
    order = sorted(CONTENTS_ORDER, key=tiles.get)
    if order != list(CONTENTS_ORDER):
        raise Failure(f"{whose}, the contents stand in the order {order}, not {list(CONTENTS_ORDER)}")


def unpicked_absent(probe, whose):
    """The contents' page in view shows none of the topics left unpicked at the first launch."""
    extra = [t for t in UNPICKED if probe.ask(f"findexact {t}").startswith("top ")]
    if extra:
        raise Failure(f"{whose}, the contents show {extra}, which were not picked")

def phone_sign_up(probe, desktop):
    """The first launch: the cover swiped up, a topic picked, the sign-up form filled with Tab
    between its fields and Return to send; the contents then show the topic and the name."""
    probe.wait_for("find Swipe up to get started", "top ", "the phone's welcome cover shows its hint")
    wx, wy, ww, wh = window_of(probe)
    up = ((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    desktop.drag(*up)
    probe.wait_for("find Keep flipping to continue", "top ", "the interests page asks to go on")
    at_rest(probe, "the interests come to rest")
    for topic in ("Science", "Sport"):
        where = probe.wait_for(f"find {topic}", "top ", f"the interests offer {topic}")
        desktop.click(centre(where))
    at_rest(probe, "the picked topics come to rest")
    shot("interests")
    desktop.drag(*up)
    nxt = probe.wait_for("find Next", "top ", "the last page shows its Next button")
    shot("last-page")
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    at_rest(probe, "the sign-up form comes to rest")
    name = probe.wait_for("find Full Name", "top ", "the sign-up form shows its Full Name row")
    desktop.click(centre(name))
    desktop.type("Bea Example")
    probe.wait_for("find Bea Example", "top ", "the Full Name row shows what was typed")
    walkthrough.no_keyboard_shown(probe, "Full Name")
    copy_and_paste(probe, desktop, "Bea Example")
    desktop.key("Tab")
    desktop.type("bea@example.org")
    probe.wait_for("find bea@example.org", "top ", "Tab moves to the E-mail row")
    desktop.key("Tab")
    desktop.type("a-secret")
    shot("sign-up")
    desktop.key("Return")
    walkthrough.escape_welcome(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    at_rest(probe, "the contents come to rest")
    shot("contents")
    own_contents(probe, desktop, "signed up")
    log("signed up with Tab and Return")


def phone_home_and_end(probe, desktop):
    """On the contents, End goes to their last page and Home back to the first, which shows."""
    press_until(probe, desktop, "End", "find Add a section", "top ", "End goes to the contents' last page")
    at_rest(probe, "the contents' last page comes to rest")
    shot("contents-end")
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home goes to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    shot("contents-home")
    walkthrough.page_shown(probe, window_of(probe), "Home on the contents")
    log("End and Home went to the contents' last and first page")


def phone_sign_out_and_in(probe, desktop):
    """The settings' Sign Out, answered with Return; then the sign-in form, with a wrong password
    first: Return answers the error's alert and Escape closes it, each leaving the form as typed;
    the right password brings back the person's own contents."""
    window = window_of(probe)
    wx, wy, ww, wh = window
    gear = walkthrough.settings_gear(probe, desktop, window, "the phone's contents")
    tap_until(probe, desktop, gear[len("top "):].split(), "find Sign Out", "top ", "the gear opens the settings")
    shot("settings")
    row = probe.wait_for("find Sign Out", "top ", "the settings offer Sign Out")
    tap_until(probe, desktop, row, "find Cancel", "top ", "Sign Out asks first")
    shot("sign-out-question")
    at_rest(probe, "the question comes to rest")
    desktop.key("Return")
    probe.wait_for("find Swipe up to get started", "top ", "signed out, the reader shows the cover")
    log("signed out")
    link = probe.wait_for("find Already have an account", "top ", "the cover offers to sign in")
    tap_until(probe, desktop, link, "find Username", "top ", "the cover's sign-in opens the form")
    # The cover keeps moving behind the form: the row is tapped again until what is typed shows.
    for _ in range(3):
        desktop.click(centre(probe.wait_for("find Username", "top ", "the sign-in form's user name row")))
        desktop.type("bea")
        if probe.await_answer("find bea", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find bea", "top ", "the user name row shows what was typed")
    shot("sign-in")
    desktop.key("Tab")
    desktop.type("wrong")
    desktop.key("Return")
    probe.wait_for("find The password is not right", "top ", "a wrong password brings the service's words")
    at_rest(probe, "the error's alert comes to rest")
    shot("sign-in-error")
    desktop.key("Return")
    probe.wait_while("find The password is not right", "top ", "Return answers the error's alert")
    at_rest(probe, "the form comes to rest after the alert")
    shot("after-return")
    probe.wait_for("find bea", "top ", "Return on the alert leaves the form as typed")
    if shown(probe, "Cover Stories"):
        raise Failure("Return on the alert sent the form behind it")
    log("Return answered the sign-in error's alert")
    desktop.key("Return")
    probe.wait_for("find The password is not right", "top ", "the wrong password, sent again, is refused again")
    at_rest(probe, "the error's alert comes to rest")
    desktop.key("Escape")
    probe.wait_while("find The password is not right", "top ", "Escape closes the error's alert")
    at_rest(probe, "the form comes to rest after the alert")
    probe.wait_for("find bea", "top ", "Escape on the alert leaves the form as typed")
    probe.wait_for("find Your Account", "top ", "Escape on the alert leaves the form open")
    log("Escape closed the sign-in error's alert and only it")
    # The password typed again, with the caret put back in its field by Shift+Tab from the name.
    desktop.click(centre(probe.wait_for("find bea", "top ", "the user name row")))
    desktop.key("Tab")
    desktop.key("ctrl+a")
    desktop.key("BackSpace")
    desktop.type("a-secret")
    desktop.key("Return")
    probe.wait_for("find Cover Stories", "top ", "signed in again, the contents show")
    at_rest(probe, "the contents come to rest")
    own_contents(probe, desktop, "signed in again")


def leave_timeline(probe, desktop):
    """Escape leaves a timeline for the contents, on whichever page its tile stood; Home then turns
    to their first page."""
    for _ in range(4):
        if shown(probe, "Cover Stories") or shown(probe, "Bea Example"):
            break
        desktop.key("Escape")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Escape and Home lead back to the contents")
    at_rest(probe, "the contents come to rest")


def open_tile(probe, desktop, name, first):
    """From the contents, a section's tile opens its timeline on its first story; a tile that stands
    on the contents' last page (a section followed after the first launch) is reached with End."""
    if probe.await_answer(f"find {name}", "top ", 2) is None:
        press_until(probe, desktop, "End", f"find {name}", "top ", f"End turns to the {name} tile")
        at_rest(probe, "the contents' last page comes to rest")
    tile = probe.wait_for(f"find {name}", "top ", f"the contents show the {name} tile")
    click_until(probe, desktop, centre(tile), "find Cover Stories", "top ", f"the {name} tile opens its timeline",
                until_not=True)
    probe.wait_for(f"find {first}", "top ", f"the {name} timeline shows {first}")
    at_rest(probe, f"the {name} timeline comes to rest")


STORY = "Street murals transform a grey underpass"


def phone_story_and_back(probe, desktop):
    """A story opened from the timeline shows its page, which the wheel scrolls; its bar's back arrow,
    and Escape, each come back to the timeline."""
    wx, wy, ww, wh = window_of(probe)
    open_tile(probe, desktop, "Culture", STORY)
    box = probe.wait_for(f"find {STORY}", "top ", "the Culture timeline shows its first story")
    middle = f"at {wx + ww // 2} {wy + wh * 60 // 100}"
    tap_until(probe, desktop, box, middle, f"web page {STORY}", "the open story shows its own page")
    at_rest(probe, "the open story comes to rest")
    shot("story")
    # The wheel scrolls the page under the pointer.
    desktop.run("mousemove", str(wx + ww // 2), str(wy + wh * 60 // 100), "click", "--repeat", "15", "5")
    probe.await_answer("composing", "no", STEP_SECONDS / 2)
    shot("wheeled")
    # The bar's back arrow, then Escape, each come back to the timeline.
    for back in ("the back arrow", "Escape"):
        if back == "Escape":
            tap_until(probe, desktop, box, middle, f"web page {STORY}", "the story opens again")
            at_rest(probe, "the open story comes to rest")
            press_until(probe, desktop, "Escape", f"find {STORY}", "top ", "Escape comes back to the timeline")
        else:
            click_until(probe, desktop, (wx + 20, wy + 22), f"find {STORY}", "top ",
                        "the back arrow comes back to the timeline")
        at_rest(probe, "the timeline comes to rest")
        if probe.ask(middle).startswith("web page"):
            raise Failure(f"{back} leaves the story's page on the timeline")
    shot("back-on-timeline")
    log("the story's back arrow and Escape came back to the timeline")


LINKED_STORY = "School meals to use more food grown within fifty miles"


def follow_the_story_link(probe, desktop):
    """The open story's link, reached with Tab from a click in its page and followed with Return,
    shows the linked page under the story's bar, which names it (the story's own page names it only
    inside the page)."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        desktop.click((wx + ww // 2, wy + wh * 60 // 100))
        desktop.key("Tab")
        desktop.key("Return")
        if probe.await_answer(f"find {LINKED_STORY}", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for(f"find {LINKED_STORY}", "top ", "the story's link shows the original under the bar")
    at_rest(probe, "the original comes to rest")


def phone_story_link(probe, desktop):
    """A story with its own text ends with the link to the original article; followed (Tab and Return
    in the page) it shows the original; Escape, and the back arrow, each come back to the story."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        if probe.await_answer("find News", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    tile = probe.wait_for("find News", "top ", "the contents show the News tile")
    click_until(probe, desktop, centre(tile), f"find {LINKED_STORY}", "top ",
                "the News tile opens its timeline on its first story")
    at_rest(probe, "the News timeline comes to rest")
    box = probe.wait_for(f"find {LINKED_STORY}", "top ", "the News timeline shows its first story")
    middle = f"at {wx + ww // 2} {wy + wh * 60 // 100}"
    tap_until(probe, desktop, box, middle, f"web page {LINKED_STORY}", "the open story shows its page")
    at_rest(probe, "the open story comes to rest")
    shot("linked-story")
    for back, point in (("Escape", None), ("the page's back arrow", (wx + 103, wy + wh - 22))):
        follow_the_story_link(probe, desktop)
        shot("original")
        if point is None:
            press_until(probe, desktop, "Escape", f"find {LINKED_STORY}", "top ", f"{back} leaves the original",
                        until_not=True)
        else:
            click_until(probe, desktop, point, f"find {LINKED_STORY}", "top ", f"{back} leaves the original",
                        until_not=True)
        probe.wait_for(middle, f"web page {LINKED_STORY}", f"{back} comes back to the story's page")
        at_rest(probe, "the story comes to rest")
        shot("back-to-story")
        log(f"the story's link led to the original, and {back} back to the story")
    # Back on the story, the page's bar stays with its forward arrow, which goes to the original
    # again; its back arrow then comes back.
    click_until(probe, desktop, (wx + 133, wy + wh - 22), f"find {LINKED_STORY}", "top ",
                "the page's forward arrow goes to the original again")
    at_rest(probe, "the original comes to rest")
    click_until(probe, desktop, (wx + 103, wy + wh - 22), f"find {LINKED_STORY}", "top ",
                "the page's back arrow leaves the original again", until_not=True)
    probe.wait_for(middle, f"web page {LINKED_STORY}", "the back arrow comes back to the story's page")
    at_rest(probe, "the story comes to rest")
    log("the page's forward arrow went to the original again")
    # The bar's arrow then closes the story.
    click_until(probe, desktop, (wx + 20, wy + 22), f"find {LINKED_STORY}", "top ",
                "the story's back arrow comes back to the timeline")
    at_rest(probe, "the timeline comes to rest")
    press_until(probe, desktop, "Escape", "find Cover Stories", "top ", "Escape then leaves the timeline")
    at_rest(probe, "the contents come to rest")


def phone_sheet_over_the_original(probe, desktop):
    """A story's link followed fills the window with the original; the Options sheet from its bar's
    action button shows over that page, and Cancel puts the page back."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        if probe.await_answer("find News", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    click_until(probe, desktop, centre(probe.wait_for("find News", "top ", "the contents show the News tile")),
                f"find {LINKED_STORY}", "top ", "the News tile opens its timeline")
    at_rest(probe, "the News timeline comes to rest")
    middle = f"at {wx + ww // 2} {wy + wh * 60 // 100}"
    tap_until(probe, desktop, probe.wait_for(f"find {LINKED_STORY}", "top ", "the timeline shows its first story"),
              middle, f"web page {LINKED_STORY}", "the open story shows its page")
    at_rest(probe, "the open story comes to rest")
    follow_the_story_link(probe, desktop)
    # The bar's action button, left of its flip button.
    click_until(probe, desktop, (wx + ww - 100, wy + wh - 22), "find Flip into Magazine", "top ",
                "the bar's action button opens the Options sheet")
    at_rest(probe, "the sheet comes to rest")
    shot("sheet-over-original")
    if probe.ask(f"at {wx + ww // 2} {wy + wh // 2}").startswith("web page"):
        raise Failure("the Options sheet is hidden under the full-screen page")
    cancel = probe.wait_for("find Cancel", "top ", "the sheet offers Cancel")
    click_until(probe, desktop, centre(cancel), "find Flip into Magazine", "top ", "Cancel closes the sheet",
                until_not=True)
    log("the Options sheet showed over the full-screen original")
    # The contents' first page, whose cover stories lead it (the person's name is on its last).
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
        at_rest(probe, "the screen behind comes to rest")
    probe.wait_for("find Cover Stories", "top ", "Escape goes back to the contents")
    at_rest(probe, "the contents come to rest")


def phone_wide_window(probe, desktop):
    """A window made wide and low shows the whole contents page, its footer inside the window, and
    made phone-shaped again the page fills it as before."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=desktop.env,
                            capture_output=True, text=True).stdout.split()[0]
    _, _, ww, wh = window_of(probe)
    try:
        desktop.run("windowsize", window, "1200", "420")
        walkthrough.wait_until(probe, lambda: window_of(probe)[2:] == (1200, 420), "the window did not widen", 10)
        at_rest(probe, "the wide contents come to rest")
        # The contents' last page has the footer, with the settings gear at its right end.
        press_until(probe, desktop, "End", "find Page ", "top ", "End turns the wide contents to their last page")
        at_rest(probe, "the wide contents' last page comes to rest")
        walkthrough.save_screen(DISPLAY[0], "phone-wide-window", "1200x420+0+0")
        gear = [int(v) for v in probe.wait_for("find Settings", "top ", "the wide window shows the settings gear")[:4]]
        if gear[0] + gear[2] > 1200 or gear[1] + gear[3] > 420:
            raise Failure(f"the wide window cuts the contents off: their settings gear lies at {gear}")
        desktop.key("Home")
    finally:
        desktop.run("windowsize", window, str(ww), str(wh))
    walkthrough.wait_until(probe, lambda: window_of(probe)[2:] == (ww, wh), "the window did not narrow again", 10)
    probe.wait_for("find Cover Stories", "top ", "Home and the phone-shaped window bring the contents' first page back")
    at_rest(probe, "the contents come to rest again")
    log("a wide window showed the whole contents page")


def phone_like_and_comments(probe, desktop):
    """A like on the timeline's story (89 to 90) stays after its comments were opened and closed,
    and a second tap takes it back (90 to 89), not a like more."""
    hint = probe.await_answer("find Keep what you like", "top ", STEP_SECONDS / 4)
    if hint is not None:
        desktop.click(centre(hint[len("top "):].split()))
        probe.wait_while("find Keep what you like", "top ", "a tap takes the timeline's hint away")
    count = probe.wait_for("find 89", "top ", "the first story shows its 89 likes")
    click_until(probe, desktop, centre(count), "find 90", "top ", "a tap on the like count likes the story")
    log("liked the story")
    x, y, w, h = (int(v) for v in count[:4])
    comments = probe.wait_for("find 1", "top ", "the story shows its one comment")
    shot("liked")
    click_until(probe, desktop, centre(comments), "find 90", "covered ", "a tap on the comment count opens the comments")
    at_rest(probe, "the comments come to rest")
    shot("comments")
    probe.wait_for("find Bea Example and 89 others", "top ", "the comments name the person among the likers")
    press_until(probe, desktop, "Escape", "find 90", "top ", "Escape closes the comments over the timeline")
    at_rest(probe, "the timeline comes to rest")
    log("the like stays after the comments were opened")
    count = probe.wait_for("find 90", "top ", "the story still shows its 90 likes")
    click_until(probe, desktop, centre(count), "find 89", "top ", "a second tap takes the like back")
    at_rest(probe, "the timeline comes to rest")
    if shown(probe, "91"):
        raise Failure("a second tap on the like count liked the story again")
    shot("unliked")
    log("a second tap took the like back")


def likers_then_a_profile(probe, desktop, list_opened, profile_opened):
    """The comments' likers line opens the likers, and the list's first person, by their handle
    under their name, opens their profile, which shows what they flipped. `list_opened` is the
    probe's question and whether the list has opened once its answer goes (else once it comes);
    `profile_opened` is a question whose answer goes once the profile is up."""
    likers = probe.wait_for("find others", "top ", "the comments name the likers")
    # The line's link is its words, at its left.
    lx, ly, lw, lh = (int(v) for v in likers[:4])
    question, until_not = list_opened
    click_until(probe, desktop, (lx + 30, ly + lh // 2), question, "top ", "the likers' line opens their list",
                until_not=until_not)
    at_rest(probe, "the likers' list comes to rest")
    shot("likers")
    handle = probe.wait_for("find @", "top ", "the likers' list names its people")
    click_until(probe, desktop, centre(handle), profile_opened, "top ", "a liker's row opens their profile",
                until_not=True)
    at_rest(probe, "the profile comes to rest")
    shot("profile")
    if shown(probe, "Nothing here yet"):
        raise Failure("the liker's profile shows nothing they flipped")
    log("a liker's profile shows what they flipped")


def phone_profile(probe, desktop):
    """The writer's name in the story's comments opens their profile, with what they flipped."""
    comments = probe.wait_for("find 1", "top ", "the story shows its one comment")
    click_until(probe, desktop, centre(comments), "find Type your reply", "top ", "the comment count opens the comments")
    at_rest(probe, "the comments come to rest")
    likers_then_a_profile(probe, desktop, ("find Type your reply", True), "find likes")
    # Back, one screen at a time: the profile's arrow to the list it was opened from, Escape to the
    # comments and Escape again to the timeline.
    wx, wy, ww, wh = window_of(probe)
    click_until(probe, desktop, (wx + 18, wy + 26), "find 89 likes", "top ", "the profile's arrow goes back to the likers")
    at_rest(probe, "the likers' list comes to rest")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape goes back to the comments")
    at_rest(probe, "the comments come to rest")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape goes back to the timeline",
                until_not=True)
    probe.wait_for(f"find {STORY}", "top ", "back on the timeline, its story shows")
    log("going back from the profile came through the likers and the comments to the timeline")


def phone_contents_edit(probe, desktop):
    """A long press on the contents' second page starts editing; a tile's remove badge takes its
    section away, and the contents stay on that page."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        if probe.await_answer("find Bea Example", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    tile = probe.wait_for("find Culture", "top ", "the contents' second page shows Culture")
    x, y = centre(tile)
    desktop.run("mousemove", str(x), str(y + 40), "mousedown", "1", "sleep", "1.2", "mouseup", "1")
    at_rest(probe, "the contents come to rest in editing")
    # The remove badge sits in the tile's top left corner.
    tx, ty = (int(v) for v in probe.wait_for("find Culture", "top ", "the page shows Culture")[:2])
    click_until(probe, desktop, (tx + 4, ty + 4), "find Culture", "top ", "the badge removes Culture",
                until_not=True)
    at_rest(probe, "the contents come to rest after the edit")
    shot("removed")
    for text in ("Bea Example", "Page 2 of"):
        probe.wait_for(f"find {text}", "top ", f"after the edit the contents' second page still shows {text}")
    if shown(probe, "Cover Stories"):
        raise Failure("the edit turned the contents back to their first page")
    desktop.key("Escape")
    log("removing a section kept the contents' page")


def phone_search(probe, desktop):
    """The contents' ribbon opens the guide; its search box, typed into, offers the stories about
    the query, which open with a story that mentions it."""
    wx, wy, ww, wh = window_of(probe)
    click_until(probe, desktop, (wx + ww - 40, wy + 28), "find Content Guide", "top ",
                "the contents' ribbon opens the guide")
    at_rest(probe, "the guide comes to rest")
    # The search box lies under the guide's bar.
    title = probe.wait_for("find Content Guide", "top ", "the guide shows its title")
    # The search opens with its Cancel; a query of the last hour is kept, selected, so what is typed
    # replaces it.
    click_until(probe, desktop, (wx + ww // 2, int(title[1]) + int(title[3]) + 40), "find Cancel", "top ",
                "a click on the guide's search box opens the search")
    # Keys that come while the search still slides in are not taken: typed again until they show.
    for _ in range(3):
        at_rest(probe, "the search comes to rest")
        desktop.key("ctrl+a")
        desktop.type("ferry")
        if probe.await_answer("find ferry", "top ", STEP_SECONDS / 4) is not None:
            break
        desktop.key("ctrl+a")
        desktop.key("BackSpace")
    probe.wait_for("find ferry", "top ", "the search box shows what was typed")
    walkthrough.no_keyboard_shown(probe, "the search box")
    probe.await_answer("composing", "no", STEP_SECONDS / 2)
    shot("search")
    row = probe.wait_for("find Search articles", "top ", "the search offers the stories about the query")
    tap_until(probe, desktop, row, "find Search articles", "top ", "the search's row opens the stories about it",
              until_not=True)
    probe.wait_for("find the ferry booking system", "top ",
                   "the stories about the query open with a story that mentions it")
    at_rest(probe, "the stories come to rest")
    shot("search-results")
    if shown(probe, "cannot be reached") or shown(probe, "could not be loaded"):
        raise Failure("the stories about the query are said to have failed")
    log("the stories about a query opened with their stories")
    # Back, screen by screen, to the contents the guide was opened over.
    for _ in range(5):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 5) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape goes back from the stories to the contents")
    at_rest(probe, "the contents come to rest")


def phone_audio_drawer(probe, desktop):
    """An audio story in the News timeline plays with a tap; the header's audio button opens the
    player's drawer, and Escape closes the drawer alone, the timeline staying."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        if probe.await_answer("find News", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    tile = probe.wait_for("find News", "top ", "the contents show the News tile")
    click_until(probe, desktop, centre(tile), "find Cover Stories", "top ", "the News tile opens its timeline",
                until_not=True)
    # Down turns the timeline to its first audio story, whole in the window.
    for _ in range(20):
        probe.await_answer("composing", "no", 3)
        answer = probe.ask("find Listen: ")
        if answer.startswith("top "):
            x, y, w, h = (int(v) for v in answer.split()[1:5])
            if wy <= y and y + h <= wy + wh:
                break
        desktop.key("Down")
        probe.await_answer("composing", "yes", 1)
    at_rest(probe, "the audio story comes to rest")
    play = probe.wait_for("find Play", "top ", "the audio story shows its play button")
    click_until(probe, desktop, centre(play), "find Pause", "top ", "the play button plays the story")
    hint = probe.await_answer("find Keep what you like", "top ", STEP_SECONDS / 4)
    if hint is not None:
        desktop.click(centre(hint[len("top "):].split()))
        probe.wait_while("find Keep what you like", "top ", "a tap takes the timeline's hint away")
    at_rest(probe, "the playing story comes to rest")
    # The header's audio button stands left of its menu.
    before = probe.ask(f"at {wx + ww // 2} {wy + wh // 2}")
    click_until(probe, desktop, (wx + ww - 66, wy + 22), f"at {wx + ww // 2} {wy + wh // 2}", before,
                "the header's audio button opens the player's drawer", until_not=True)
    at_rest(probe, "the player's drawer comes to rest")
    shot("audio-drawer")
    # The story lasts eleven minutes and two seconds: the drawer counts the seconds played up from
    # nothing and the time left down from all of it ("-10:57" a few seconds in, not "-00:01").
    probe.wait_for("find 00:", "top ", "the drawer shows the few seconds played")
    probe.wait_for("find -1", "top ", "the drawer shows the ten minutes and more left")
    log("the player's drawer showed the time played and the time left")
    press_until(probe, desktop, "Escape", f"at {wx + ww // 2} {wy + wh // 2}", before,
                "Escape closes the player's drawer")
    at_rest(probe, "the timeline comes to rest")
    shot("audio-drawer-closed")
    probe.wait_for("find News", "top ", "Escape leaves the timeline open")
    probe.wait_for("find Listen: ", "top ", "the audio story still shows")
    log("Escape closed the player's drawer and only it")
    press_until(probe, desktop, "Escape", "find Cover Stories", "top ", "Escape then leaves the timeline")
    at_rest(probe, "the contents come to rest")


def pixels(x, y, w, h):
    """The desktop's pixels in a box, as raw RGB bytes."""
    return subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "rgb:-"],
                          capture_output=True, env=dict(os.environ, DISPLAY=DISPLAY[0]), timeout=20).stdout


def phone_picture_zoom(probe, desktop):
    """A picture full screen zooms with the wheel turned with Ctrl held, as a pinch would; Escape
    puts it back in its page."""
    if not shutil.which("import"):
        log("skipped the picture's zoom: ImageMagick's import is not installed")
        return
    wx, wy, ww, wh = window_of(probe)
    open_tile(probe, desktop, "Culture", STORY)
    found = None
    for _ in range(16):
        probe.await_answer("composing", "no", 4)
        hint = probe.ask("find Keep what you like")
        if hint.startswith("top "):
            desktop.click(centre(hint[len("top "):].split()))
            probe.await_answer("composing", "no", 4)
        found = probe.await_answer(f"find {walkthrough.PICTURE}", "top ", 1)
        if found is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    if found is None:
        raise Failure(f"the Culture timeline shows no page with the picture '{walkthrough.PICTURE}'")
    click_until(probe, desktop, centre(found[len("top "):].split()), "find Culture", "top ",
                "a tap on the picture fills the screen with it", until_not=True)
    at_rest(probe, "the full-screen picture comes to rest")
    box = (wx + ww // 2 - 60, wy + wh // 2 - 60, 120, 120)
    before = pixels(*box)
    shot("picture-full-screen")
    desktop.run("mousemove", str(wx + ww // 2), str(wy + wh // 2), "keydown", "ctrl", "click", "--repeat", "2",
                "4", "keyup", "ctrl")
    at_rest(probe, "the zoomed picture comes to rest")
    shot("picture-zoomed")
    if pixels(*box) == before:
        raise Failure("Ctrl with the wheel did not zoom the full-screen picture")
    # Zoomed (its caption makes way), not put back in its page.
    if shown(probe, "Culture"):
        raise Failure("Ctrl with the wheel put the picture back in its page")
    log("Ctrl with the wheel zoomed the full-screen picture")
    press_until(probe, desktop, "Escape", "find Culture", "top ", "Escape puts the picture back in its page")
    at_rest(probe, "the timeline comes to rest")
    # Home turns the timeline back to its first story, where the later journeys start.
    press_until(probe, desktop, "Home", f"find {STORY}", "top ", "Home turns the timeline to its first story")
    at_rest(probe, "the timeline comes to rest")
    leave_timeline(probe, desktop)
    at_rest(probe, "the contents come to rest")


def phone_hint_goes_with_its_screen(probe, desktop):
    """The first timeline's "Keep what you like" hint points at a story's +; the header's menu button,
    clicked while it shows, opens the content guide at once, and the hint goes with the timeline
    instead of staying over the guide."""
    wx, wy, ww, wh = window_of(probe)
    open_tile(probe, desktop, "Culture", STORY)
    probe.wait_for("find Keep what you like", "top ", "the timeline shows its hint")
    shot("hint")
    # The button is named after the guide; the guide's own first row names the person's Tessary.
    click_until(probe, desktop, (wx + ww - 22, wy + 22), "find Your Tessary", "top ",
                "the menu button opens the content guide while the hint shows", tries=1)
    at_rest(probe, "the content guide comes to rest")
    shot("guide-over-hint")
    if shown(probe, "Keep what you like"):
        raise Failure("the timeline's hint stays over the content guide")
    log("the menu button opened the guide at the first click, and the hint went")
    press_until(probe, desktop, "Escape", "find Your Tessary", "top ", "Escape closes the guide", until_not=True)
    probe.wait_for(f"find {STORY}", "top ", "Escape comes back to the timeline")
    at_rest(probe, "the timeline comes to rest")
    leave_timeline(probe, desktop)
    at_rest(probe, "the contents come to rest")


def read_later_chooser(probe, desktop, phone):
    """A story's More, then Read Later with no read-later service chosen: the service chooser opens
    with its Done and the services to sign in to; Done closes it and nothing is saved."""
    for _ in range(5):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    at_rest(probe, "the contents come to rest")
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3 if phone else 0):
        if probe.await_answer("find News", "top ", 2) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        at_rest(probe, "the contents' page comes to rest")
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    title = "School meals to use more food" if phone else "Flood defences at Brackwater"
    tap_until(probe, desktop, news, f"find {title}", "top ", "the News tile opens the section")
    at_rest(probe, "the section comes to rest")
    balloon = probe.await_answer("find Pull in the latest", "top ", STEP_SECONDS / 8)
    if balloon is not None:
        desktop.click(centre(balloon[len("top "):].split()))
        probe.wait_while("find Pull in the latest", "top ", "a tap takes the hint's balloon away")
    story = probe.wait_for(f"find {title}", "top ", "the section shows its story")
    tap_until(probe, desktop, story, "find More", "top ", "the story opens with its More button")
    at_rest(probe, "the open story comes to rest")
    more = probe.wait_for("find More", "top ", "the open story's More button")
    tap_until(probe, desktop, more, "find Read Later", "top ", "More's sheet offers Read Later")
    at_rest(probe, "the item sheet comes to rest")
    shot("read-later-sheet")
    entry = probe.wait_for("find Read Later", "top ", "the item sheet's Read Later")
    tap_until(probe, desktop, entry, "find Pocket", "top ", "Read Later with no service opens the chooser")
    at_rest(probe, "the chooser comes to rest")
    shot("read-later-chooser")
    done = probe.wait_for("find Done", "top ", "the chooser shows its Done")
    tap_until(probe, desktop, done, "find Pocket", "top ", "Done closes the chooser", until_not=True)
    at_rest(probe, "the reader comes to rest once the chooser closes")
    shot("read-later-closed")
    if shown(probe, "Saved to"):
        raise Failure("Done without a service saved the story")
    log("Read Later with no service showed the chooser, and its Done closed it")


def walk_phone(probe, desktop, url):
    phone_sign_up(probe, desktop)
    # Culture, which the first launch does not offer, is followed for the timeline steps; the
    # contents edit takes it away again before the person signs in anew.
    walkthrough.follow_sections(probe, desktop, True, ("Culture",))
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home goes to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    shot("followed")
    phone_hint_goes_with_its_screen(probe, desktop)
    phone_picture_zoom(probe, desktop)
    phone_home_and_end(probe, desktop)
    phone_wide_window(probe, desktop)
    phone_story_link(probe, desktop)
    phone_sheet_over_the_original(probe, desktop)
    phone_audio_drawer(probe, desktop)
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home goes to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    phone_story_and_back(probe, desktop)
    phone_like_and_comments(probe, desktop)
    phone_profile(probe, desktop)
    leave_timeline(probe, desktop)
    # The followed Culture is taken away here, after the last step that opens it.
    phone_contents_edit(probe, desktop)
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home goes to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    phone_search(probe, desktop)
    phone_sign_out_and_in(probe, desktop)
    read_later_chooser(probe, desktop, True)


def walk_tablet(run):
    probe, desktop, url = run.probe, run.desktop, run.url
    tablet_sign_up_with_topics(probe, desktop)
    tablet_content_guide_edition(probe, desktop)
    tablet_first_story_opens_without_a_black_frame(probe, desktop)
    tablet_comments(probe, desktop)
    tablet_like_and_comments(probe, desktop, run.service_log)
    tablet_profile(probe, desktop)
    tablet_back_with_alt_left_and_the_mouse(probe, desktop)
    tablet_comment_under_own_name(probe, desktop)
    tablet_search_twice(probe, desktop)
    tablet_refresh_shows_newer_stories(probe, desktop, url)
    tablet_twitter_section(probe, desktop, url)
    read_later_chooser(probe, desktop, False)
    tablet_own_profile(probe, desktop)
    tablet_quit_with_ctrl_q(probe, desktop, run.reader)


def tablet_sign_up_with_topics(probe, desktop):
    """The tablet's first launch: two topics picked on the topics page, then the sign-up form filled
    with Tab between its fields and Return to send (its name copied and pasted back); the contents
    then name the person and hold the topics."""
    probe.wait_for("find Flip to get started", "top ", "the welcome cover shows its hint")
    shot("cover")
    wx, wy, ww, wh = window_of(probe)
    desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    nxt = probe.wait_for("find Next", "top ", "the topics page shows its Next button")
    at_rest(probe, "the topics come to rest")
    for topic in TOPICS:
        where = probe.wait_for(f"findexact {topic}", "top ", f"the topics page offers {topic}")
        desktop.click(centre(where))
    at_rest(probe, "the picked topics come to rest")
    shot("topics")
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    at_rest(probe, "the sign-up form comes to rest")
    desktop.click(centre(probe.wait_for("find Full Name", "top ", "the sign-up form shows its Full Name row")))
    desktop.type("Bea Example")
    probe.wait_for("find Bea Example", "top ", "the Full Name row shows what was typed")
    walkthrough.no_keyboard_shown(probe, "Full Name")
    copy_and_paste(probe, desktop, "Bea Example")
    desktop.key("Tab")
    desktop.type("bea@example.org")
    probe.wait_for("find bea@example.org", "top ", "Tab moves to the E-mail row")
    desktop.key("Tab")
    desktop.type("a-secret")
    shot("sign-up")
    desktop.key("Return")
    walkthrough.read_welcome(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    at_rest(probe, "the contents come to rest")
    shot("contents")
    # The contents hold the picked topics first, then the first launch's defaults, and no topic left
    # unpicked, on any page: End turns to the last page.
    contents_in_order(probe, "signed up")
    probe.wait_for("findexact Bea Example", "top ", "signed up, the contents name the person")
    for key in ("Home", "End"):
        if key == "End":
            desktop.key("End")
            at_rest(probe, "the contents' last page comes to rest")
            shot("contents-end")
        unpicked_absent(probe, "signed up")
    press_until(probe, desktop, "Home", "find Cover Stories", "top ", "Home turns to the contents' first page")
    at_rest(probe, "the contents' first page comes to rest")
    log("signed up with Tab and Return; the contents show the name, the picked topics, then the defaults")


TOPICS = ("Science", "Sport")
# What a new account's contents hold: the picks (News comes picked), then the defaults.
CONTENTS_ORDER = ("News", "Science", "Sport", "Editors' Picks")
UNPICKED = ("Culture", "Design", "Food", "Photography", "Technology", "Travel")


def tablet_content_guide_edition(probe, desktop):
    """Settings' Content Guide Edition row, when the guide has several editions, opens a screen with
    its title and a back button that leads back to the settings."""
    gear = walkthrough.settings_gear(probe, desktop, window_of(probe), "the tablet's contents")
    tap_until(probe, desktop, gear[len("top "):].split(), "find Content Guide Edition", "top ",
              "the gear opens the settings with the Content Guide Edition row")
    at_rest(probe, "the settings come to rest")
    row = probe.wait_for("find Content Guide Edition", "top ", "the settings show Content Guide Edition")
    shot("settings")
    tap_until(probe, desktop, row, "find Settings", "top ", "the row opens the editions with a back button")
    at_rest(probe, "the editions come to rest")
    shot("content-guide-edition")
    probe.wait_for("find Content Guide Edition", "top ", "the editions' screen shows its title")
    back = probe.wait_for("find Settings", "top ", "the editions' screen shows a back button")
    tap_until(probe, desktop, back, "find Content Guide Edition", "top ", "the back button leads to the settings")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape closes the settings")
    at_rest(probe, "the contents come to rest")
    log("the Content Guide Edition screen shows its title and a back button")


def tablet_first_story_opens_without_a_black_frame(probe, desktop):
    """The run's first story opened from its section: pictures of the window taken one after another
    while it opens show no frame that is black all over."""
    if not shutil.which("import") or not shutil.which("convert"):
        log("no picture tools: the story's opening is not looked at")
        return
    balloon = probe.await_answer("find Pull in the latest", "top ", STEP_SECONDS / 2)
    if balloon is not None:
        desktop.click(centre(balloon[len("top "):].split()))
        probe.wait_while("find Pull in the latest", "top ", "a tap takes the hint's balloon away")
    wx, wy, ww, wh = window_of(probe)
    story = "Flood defences at Brackwater"
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    tap_until(probe, desktop, news, f"find {story}", "top ", "the News section shows the story's box")
    at_rest(probe, "the section comes to rest")
    tile = probe.wait_for(f"find {story}", "top ", "the story's box")
    folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tessary-opening-{os.getpid()}")
    os.makedirs(folder, exist_ok=True)
    crop = f"{ww}x{wh}+{wx}+{wy}"
    desktop.click(centre(tile))
    frames = []
    until = time.monotonic() + 1.2
    while time.monotonic() < until:
        frame = os.path.join(folder, f"{len(frames):02d}.png")
        subprocess.run(["import", "-display", DISPLAY[0], "-window", "root", "-crop", crop, frame],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        frames.append(frame)
    probe.wait_for("find Close", "top ", "the open story's close button is on top")
    black, measured = [], 0
    for frame in frames:
        brightest = subprocess.run(["convert", frame, "-format", "%[fx:maxima]", "info:"],
                                   capture_output=True, text=True, check=False).stdout.strip()
        if not brightest:
            continue
        measured += 1
        if float(brightest) < 0.02:
            black.append(os.path.basename(frame))
    shutil.rmtree(folder, ignore_errors=True)
    if measured == 0:
        raise Failure("no picture of the story's opening could be taken")
    if black:
        raise Failure(f"the first story's opening shows the window black in frames {black} of {len(frames)}")
    at_rest(probe, "the open story comes to rest")
    shot("story-opened")
    for _ in range(4):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape leads back to the contents")
    at_rest(probe, "the contents come to rest")
    log(f"the first story opened without a black frame ({measured} pictures)")


def tablet_comments(probe, desktop):
    """A status update's avatar shows its comments in a popover, its people's names whole."""
    balloon = probe.await_answer("find Pull in the latest", "top ", STEP_SECONDS / 2)
    if balloon is not None:
        desktop.click(centre(balloon[len("top "):].split()))
        probe.wait_while("find Pull in the latest", "top ", "a tap takes the hint's balloon away")
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    tap_until(probe, desktop, news, "find Elliot Brandt", "top ", "the News section shows a status update")
    at_rest(probe, "the section comes to rest")
    name = probe.wait_for("find Elliot Brandt", "top ", "the status update's writer shows")
    x, y, w, h = (int(v) for v in name[:4])
    click_until(probe, desktop, (x - 20, y + h // 2 + 4), "find Type your reply", "top ",
                "the writer's avatar shows the comments")
    at_rest(probe, "the comments come to rest")
    shot("comments")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape closes the comments",
                until_not=True)


def open_writers_comments(probe, desktop, writer="Elliot Brandt"):
    """The status update's avatar, left of its writer's name, opens its comments in a popover."""
    name = probe.wait_for(f"find {writer}", "top ", "the status update's writer shows")
    x, y, w, h = (int(v) for v in name[:4])
    click_until(probe, desktop, (x - 20, y + h // 2 + 4), "find Type your reply", "top ",
                "the writer's avatar shows the comments")
    at_rest(probe, "the comments come to rest")


def social_actions(service_log, action):
    """How many of `action` ("like", "unlike") the service has answered."""
    with open(service_log) as lines:
        return sum(f"/social/{action}" in line and "-> 200" in line for line in lines)


def tablet_like_and_comments(probe, desktop, service_log):
    """The status update's like, in its comments' popover: liked, the popover closed and its comments
    opened again, it still shows as liked with one liker more; a second click takes the
    like back, and the service hears one like and one unlike, never a second like."""
    open_writers_comments(probe, desktop)
    like = probe.wait_for("findexact Like", "top ", "the comments offer Like")
    click_until(probe, desktop, centre(like), "findexact Unlike", "top ", "a click on Like likes the status update")
    probe.wait_for("find and 5 others", "top ", "the likers then count the person among them")
    walkthrough.wait_until(probe, lambda: social_actions(service_log, "like") == 1, "the service heard no like", 10)
    shot("liked")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape closes the comments",
                until_not=True)
    at_rest(probe, "the section comes to rest")
    open_writers_comments(probe, desktop)
    probe.wait_for("findexact Unlike", "top ", "opened again, the comments still show the like")
    probe.wait_for("find and 5 others", "top ", "opened again, the likers still count the person")
    log("the like stays after the comments were opened again")
    unlike = probe.wait_for("findexact Unlike", "top ", "the comments offer Unlike")
    click_until(probe, desktop, centre(unlike), "findexact Like", "top ", "a second click takes the like back")
    walkthrough.wait_until(probe, lambda: social_actions(service_log, "unlike") == 1,
                           "the service heard no unlike", 10)
    at_rest(probe, "the comments come to rest")
    probe.wait_for("find and 4 others", "top ", "after the unlike the likers are as many as before")
    if social_actions(service_log, "like") != 1:
        raise Failure("the second click liked the status update again")
    shot("unliked")
    log("a second click took the like back")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape closes the comments",
                until_not=True)
    at_rest(probe, "the section comes to rest")


def tablet_profile(probe, desktop):
    """The comments' likers line opens the likers; a liker's row opens their profile, with what they
    flipped; Escape goes back one screen at a time."""
    open_writers_comments(probe, desktop)
    likers_then_a_profile(probe, desktop, ("find @", False), "find @")
    for _ in range(4):
        if probe.await_answer("find Elliot Brandt", "top ", STEP_SECONDS / 8) is not None \
                and not shown(probe, "Type your reply"):
            break
        desktop.key("Escape")
        at_rest(probe, "the screen behind comes to rest")
    probe.wait_while("find Type your reply", "top ", "Escape goes back past the comments")
    probe.wait_for("find Elliot Brandt", "top ", "Escape goes back to the section")


def tablet_back_with_alt_left_and_the_mouse(probe, desktop):
    """Alt+Left, as Escape, closes the comments' popover; the mouse's back button closes them too."""
    for back, press in (("Alt+Left", lambda: desktop.key("alt+Left")), ("the mouse's back button",
                                                                       lambda: desktop.run("click", "8"))):
        open_writers_comments(probe, desktop)
        for _ in range(3):
            press()
            if probe.await_answer("find Type your reply", "top ", STEP_SECONDS / 4, until_not=True) is not None:
                break
        probe.wait_while("find Type your reply", "top ", f"{back} closes the comments")
        at_rest(probe, "the section comes to rest")
        probe.wait_for("find Elliot Brandt", "top ", f"{back} leaves the section open")
        log(f"{back} went back")


def tablet_comment_under_own_name(probe, desktop):
    """A comment typed into the status update's comments and sent shows under the signed-up
    person's own name."""
    open_writers_comments(probe, desktop)
    desktop.click(centre(probe.wait_for("find Type your reply", "top ", "the comments offer a reply box")))
    at_rest(probe, "the reply box takes the keys")
    desktop.type("Lovely ferry")
    click_until(probe, desktop, centre(probe.wait_for("findexact Send", "top ", "the reply box offers Send")),
                "find Lovely ferry", "top ", "Send posts the comment")
    at_rest(probe, "the comments come to rest")
    shot("own-comment")
    text = [int(v) for v in probe.wait_for("find Lovely ferry", "top ", "the comment shows")[:4]]
    name = [int(v) for v in probe.wait_for("find Bea Example", "top ", "the comment names its writer")[:4]]
    if not 0 < text[1] - name[1] <= 2 * name[3]:
        raise Failure(f"the comment at {text} is not under the person's own name, which stands at {name}")
    log("the comment shows under the person's own name")
    press_until(probe, desktop, "Escape", "find Type your reply", "top ", "Escape closes the comments",
                until_not=True)
    at_rest(probe, "the section comes to rest")


def tablet_search_twice(probe, desktop):
    """A search closed and opened again shows its last query, and what is typed then is a new query
    in its place, not the old one with more at its end."""
    walkthrough.open_section_search(probe, desktop)
    desktop.type("ferry")
    probe.wait_for("findexact ferry", "top ", "the search box shows what was typed")
    press_until(probe, desktop, "Escape", "find Search", "top ", "Escape closes the search")
    at_rest(probe, "the section comes to rest")
    walkthrough.open_section_search(probe, desktop)
    probe.wait_for("findexact ferry", "top ", "opened again, the search box shows the last query")
    desktop.type("port")
    probe.wait_for("findexact port", "top ", "the search box shows the new query")
    shot("second-search")
    if shown(probe, "ferryport"):
        raise Failure("the second search was added to the end of the first")
    log("the second search replaced the first one's query")
    press_until(probe, desktop, "Escape", "find Search", "top ", "Escape closes the search")
    at_rest(probe, "the section comes to rest")


def tablet_own_profile(probe, desktop):
    """The contents' own name opens the person's own account in the guide, whose row opens their own
    profile: it speaks to them as its owner and never offers to follow themselves."""
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
        at_rest(probe, "the screen behind comes to rest")
    me = probe.wait_for("findexact Bea Example", "top ", "the contents name the person")
    click_until(probe, desktop, centre(me), "find @bea", "top ", "the person's name opens their own account")
    at_rest(probe, "the own account comes to rest")
    click_until(probe, desktop, centre(probe.wait_for("find @bea", "top ", "the own account shows its row")),
                "find @bea", "top ", "the row opens the person's own profile", until_not=True)
    at_rest(probe, "the own profile comes to rest")
    shot("own-profile")
    if probe.ask("findexact Follow").startswith("top "):
        raise Failure("the person's own profile offers to follow themselves")
    probe.wait_for("find Your profile is empty", "top ", "the profile speaks to the person as its owner")
    log("the own profile does not offer to follow oneself")
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None \
                and not shown(probe, "Your profile is empty"):
            break
        desktop.key("Escape")
        at_rest(probe, "the screen behind comes to rest")


def tablet_quit_with_ctrl_q(probe, desktop, reader):
    """Ctrl+Q ends the reader, as its menu's Quit would: the process exits, and cleanly."""
    desktop.key("ctrl+q")
    try:
        code = reader.wait(timeout=STEP_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("Ctrl+Q did not end the reader")
    if code != 0:
        raise Failure(f"after Ctrl+Q the reader exited with {code}")
    log("Ctrl+Q quit the reader")


def post(service, path, form):
    request = urllib.request.Request(service + path, method="POST", data=urllib.parse.urlencode(form).encode())
    with urllib.request.urlopen(request) as answer:
        return json.loads(answer.read())


def tablet_refresh_shows_newer_stories(probe, desktop, url):
    """In News, a story comes in on the service; the section footer's Refresh brings it: the
    section opens again on its first page with the new story."""
    title = post(url, "/demo/addNewerStory", {"section": "tessary/topic%2Fnews"})["title"]
    at_rest(probe, "the section comes to rest")
    if shown(probe, title):
        raise Failure("the new story shows before the section is refreshed")
    refresh = probe.wait_for("find Refresh", "top ", "the section's footer shows its Refresh button")
    click_until(probe, desktop, centre(refresh), f"find {title}", "top ", "Refresh shows the newer story")
    at_rest(probe, "the refreshed section comes to rest")
    shot("refreshed")
    log("the section footer's Refresh showed the story that came in")


def tablet_twitter_section(probe, desktop, url):
    """Signed in to Twitter from the guide's Accounts, Twitter's section shows its status updates."""
    accounts.SHOTS["display"], accounts.SHOTS["form"] = DISPLAY[0], FORM[0]
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    accounts.guide_accounts(probe, desktop)
    twitter = probe.wait_for("find Twitter", "top ", "the guide lists Twitter")
    desktop.click(centre(twitter))
    probe.wait_for("find Help", "top ", "Twitter's sign-in opens, with its Help")
    accounts.allow_on_the_page(probe, desktop, "Twitter")
    probe.wait_for("find Ferry's back on", "top ", "signed in, Twitter's section shows its status updates")
    at_rest(probe, "Twitter's section comes to rest")
    shot("twitter-section")
    if shown(probe, "nothing in this section"):
        raise Failure("Twitter's section says it has nothing")
    log("signed in to Twitter, its section shows status updates")


def main(arguments):
    def prepare(run):
        DISPLAY[0], FORM[0] = run.display, run.form

    def walks(run):
        probe, desktop, phone, url = run.probe, run.desktop, run.phone, run.url
        if phone:
            walk_phone(probe, desktop, url)
        else:
            walk_tablet(run)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-journeys-", say=log, prepare=prepare, shot=shot)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
