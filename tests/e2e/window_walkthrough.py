#!/usr/bin/env python3
"""The walkthrough in a real window: the reader on a display of its own (Xvfb), against the demo
service on loopback, driven by mouse and key events (xdotool) as a person drives it, and asked at
each step what is on its screen through its window probe (TESSARY_WINDOW_PROBE): the first
launch's sign-up, the contents' first-run hint, the story's box on the section page, a status
update's avatar showing its social card, the open story's close button on top of it, its link to
the original under the original's bar and back with Escape and with the bar's arrow, the bar's
Done closing the story, a story's flip button opening the flip sheet, a window at rest that
composes nothing, a partner's story with its sign-in prompt whole above the partner's page, the
Right key turning pages but neither it, the wheel nor a drag turning one under a full-screen
picture, Escape closing that picture's story and the key turning the page again, the contents' gear
opening the settings, and a sign-out and a sign-in with Tab and Return that come back to the
person's own contents; then the page scrubber dragged and clicked, End and Home, a "Stories about"
search that opens with stories, and a video story that plays, pauses with a click and closes with
Escape; started again with a link on the clipboard (when xclip is there), the banner that offers
the link, whose tap shows the first magazine's introduction on screen. On the contents, the section
page, the open story and the settings no control shows whose action nobody answers, and the section
page says how many liked its status updates.

    window_walkthrough.py READER DEMO_SERVICE [--phone | --simple]

With --phone the reader runs in its phone form: the welcome cover swiped up, the interests' Next
button to the sign-up form and the welcome lightbox (a page turned, Escape closes it), the
contents, a tile opening its section's timeline (no control shown on it or on the contents whose
action nobody answers), its first story opened with its page drawn and Escape back to the
timeline, a like the service refuses showing the service's words, pages turned up to a picture that
a tap fills the screen with and Escape puts back in its page, Escape and the back button each back
to the contents, the settings' Edit Profile opening the account's form, and a video story in a
timeline that plays in place, pauses with a click, goes full screen with its player's button and
back with Escape, and stops when Escape leaves the timeline; then a
reader whose first-launch setup is turned off, without an account of the service: a story that
comes in to the service while the contents reload slowly and the person turns a timeline's page,
offered by the timeline's new-stories banner, whose tap shows it; and the settings' Create Account
opening the sign-up form.

With --simple a phone in the simple interface, first-launch setup turned off: its header's guide
button opening the search drawer with the service's short list, whose All Topics row puts the whole
guide on the stack as the drawer closes, the guide's Topics drilled into and a topic's timeline.

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import json
import os
import plistlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

SKIPPED = 77
# The reader's defaults, under its home's Library/Preferences.
DEFAULTS_FILE = "com.tessary.reader.plist"
# The longest any step waits for the screen to show what it should.
STEP_SECONDS = 20


class Failure(Exception):
    pass


def log(message):
    print(f"window walkthrough: {message}", flush=True)


class Probe:
    """One line a question, one line an answer. Waiting is the reader's: an awaited question is
    answered once its answer is the one wanted, or with "timeout" when the time is up."""

    def __init__(self, path, ready):
        # The reader writes a line to `ready` once its probe listens; it closes it unwritten when
        # the probe cannot listen, and the end of the file comes as well when the reader ends.
        if ready.readline().strip() != "ready":
            raise Failure("the reader's window probe never listened")
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        # An awaited answer comes within its own time; this bounds a reader that stopped answering.
        self.sock.settimeout(STEP_SECONDS + 10)
        self.buffer = b""

    def ask(self, question):
        self.sock.sendall(question.encode() + b"\n")
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("the reader closed its window probe")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def await_answer(self, question, prefix, seconds=STEP_SECONDS, until_not=False):
        """The answer once it starts with `prefix` (or no longer does), or None when time is up."""
        verb = "awaitnot" if until_not else "await"
        answer = self.ask(f"{verb} {int(seconds * 1000)} {prefix}|{question}")
        return None if answer.startswith("timeout ") else answer

    def wait_for(self, question, wanted, what):
        """Waits until the answer starts with `wanted`; returns the answer's words after it."""
        answer = self.await_answer(question, wanted)
        if answer is None:
            raise Failure(f"{what}: asked '{question}', last answer '{self.ask(question)}', wanted '{wanted}'")
        return answer[len(wanted):].split()

    def wait_while(self, question, unwanted, what):
        """Waits until the answer no longer starts with `unwanted`."""
        if self.await_answer(question, unwanted, until_not=True) is None:
            raise Failure(f"{what}: '{question}' still answers '{unwanted}...'")


def all_answered(probe, where):
    """Every control a person sees does something: none sends an action nobody on its responder
    chain answers (such a control hides itself, so one that shows was shown again by its owner)."""
    probe.wait_for("composing", "no", f"the window comes to rest {where}")
    unanswered = probe.ask("unanswered")
    if unanswered != "none":
        raise Failure(f"{where}, a shown control does nothing when tapped: {unanswered}")


def avatar_shows_card(probe, desktop, writer, what):
    """Clicks the avatar just left of the writer's name; the social card comes, with its reply box,
    and Escape takes it away."""
    name = probe.wait_for(f"find {writer}", "top ", f"{what}: the writer's name shows")
    x, y, w, h = (int(v) for v in name[:4])
    avatar = (x - 20, y + h // 2 + 4)
    seen = probe.ask(f"at {avatar[0]} {avatar[1]}")
    if "Image" not in seen and "Avatar" not in seen:
        raise Failure(f"{what}: left of {writer} is {seen}, not an avatar")
    desktop.click(avatar)
    probe.wait_for("find Type your reply", "top ", f"{what} shows the social card")
    probe.wait_for("composing", "no", f"{what}: the card comes to rest")
    desktop.key("Escape")
    probe.wait_while("find Type your reply", "top ", f"Escape closes the social card of {what}")
    log(f"{what} showed the social card")


def open_section_search(probe, desktop):
    """Opens a section's search box from its Search button; a click that comes while the page still
    settles is not taken, so it is clicked again."""
    search = probe.wait_for("find Search", "top ", "the section offers its search")
    for _ in range(3):
        desktop.click(centre(search))
        if probe.await_answer("find Search", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Search", "top ", "the search box opens over the section")
    probe.wait_for("composing", "no", "the search box comes to rest")


def tap_until(probe, desktop, where, question, wanted, what, tries=4, until_not=False):
    """Taps the middle of `where` until the screen answers (or, with until_not, no longer answers
    `wanted`); a tap that lands while a page still turns is not taken, as a person's would not be."""
    for _ in range(tries - 1):
        desktop.click(centre(where))
        if probe.await_answer(question, wanted, STEP_SECONDS / tries, until_not) is not None:
            return
        # A tap taken late (a loaded machine) may still be bringing its screen in, and a second tap
        # would take that screen away again: the window comes to rest and is looked at once more.
        probe.await_answer("composing", "no", STEP_SECONDS / tries)
        if probe.await_answer(question, wanted, 1, until_not) is not None:
            return
    desktop.click(centre(where))
    if until_not:
        probe.wait_while(question, wanted, what)
    else:
        probe.wait_for(question, wanted, what)


def sign_up(probe, desktop):
    """The sign-up form the first launch's Next brings: filled in as a person types, Return in the
    password sends it, and the demo service creates the account."""
    # The form comes in as a sheet; taps count once it is at rest.
    probe.wait_for("composing", "no", "the sign-up form comes to rest")
    for field, text in (("Full Name", "Bea Example"), ("E-mail", "bea@example.org"), ("Password", "a-secret")):
        where = probe.wait_for(f"find {field}", "top ", f"the sign-up form shows its {field} row")
        # A tap on the row's name puts the caret in its field.
        desktop.click(centre(where))
        desktop.type(text)
        if field != "Password":
            probe.wait_for(f"find {text}", "top ", f"the {field} row shows what was typed")
        no_keyboard_shown(probe, field)
    desktop.key("Return")
    log("signed up")


def no_keyboard_shown(probe, field):
    """Keys typed on the desktop's keyboard bring up no on-screen keyboard: once the window is at
    rest, the bottom of the window shows what is under it, not keys."""
    probe.wait_for("composing", "no", f"the window comes to rest after typing into {field}")
    x, y, w, h = (int(n) for n in probe.ask("window").split())
    for place in (f"{x + w // 2} {y + h - 10}", f"{x + w // 4} {y + h - 60}"):
        seen = probe.ask(f"at {place}")
        if "Keyboard" in seen:
            raise Failure(f"after typing into {field} an on-screen keyboard shows ({seen})")
    log(f"typing into {field} shows no on-screen keyboard")


def read_welcome(probe, desktop):
    """The lightbox that welcomes a new account: Next to its last page, then Not Now."""
    probe.wait_for("find Next", "top ", "a new account is welcomed by the lightbox")
    for _ in range(8):
        not_now = probe.await_answer("find Not Now", "top ", STEP_SECONDS / 8)
        if not_now is not None:
            desktop.click(centre(not_now[len("top "):].split()))
            probe.wait_while("find Not Now", "top ", "Not Now closes the welcome lightbox")
            log("read the welcome lightbox")
            return
        nxt = probe.await_answer("find Next", "top ", STEP_SECONDS / 8)
        if nxt is not None:
            desktop.click(centre(nxt[len("top "):].split()))
    probe.wait_for("find Not Now", "top ", "the welcome lightbox ends with Not Now")


def centre(words):
    x, y, w, h = (int(v) for v in words[:4])
    return x + w // 2, y + h // 2


def save_screen(display, name, crop=None):
    """A picture of the display, saved as `name`.png when TESSARY_WINDOW_SHOTS names a folder for
    them (and the picture tool is there); `crop` (WxH+X+Y) keeps that part of it."""
    folder = os.environ.get("TESSARY_WINDOW_SHOTS")
    if folder and display and shutil.which("import"):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", *(["-crop", crop] if crop else []),
                        os.path.join(folder, f"{name}.png")], env=dict(os.environ, DISPLAY=display))


class Desktop:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def click(self, point):
        self.run("mousemove", str(point[0]), str(point[1]), "click", "1")

    def drag(self, start, end, steps=12):
        """A swipe: a press, the moves one after another as xdotool sends them, and a release."""
        moves = []
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            moves += ["mousemove", str(x), str(y)]
        self.run("mousemove", str(start[0]), str(start[1]), "mousedown", "1", *moves, "mouseup", "1")

    def key(self, name):
        self.run("key", name)

    def shot(self, name):
        """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
        save_screen(self.env["DISPLAY"], f"phone-{name}")

    def type(self, text):
        """Key by key, as the keyboard sends them."""
        names = {" ": "space", "@": "at", ".": "period", "-": "minus"}
        self.run("key", "--delay", "20", *(names.get(c, c) for c in text))


def start_display(folder):
    """Xvfb on the first free display; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(folder, "xvfb.log"), "w"))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise Failure("Xvfb did not start")
    return xvfb, ":" + number


def start_service(program, folder):
    service = subprocess.Popen(
        [program, "--port", "0", "--usage-log", os.path.join(folder, "usage.log")],
        stdout=subprocess.PIPE, stderr=open(os.path.join(folder, "service.log"), "w"), text=True)
    url = service.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        raise Failure(f"the demo service gave no loopback address ({url!r})")
    return service, url


def graphics_driver(pid):
    """The GL driver's library the reader has loaded, or None. The driver (with software rendering,
    tens of megabytes that stay resident) is for web pages only: nothing loads it before one shows."""
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            path = line.split()[-1] if len(line.split()) > 5 else ""
            name = os.path.basename(path)
            if name.endswith("_dri.so") or name.startswith("libLLVM") or name.startswith("libGLX_mesa"):
                return name
    return None


def no_graphics_driver(pid, where):
    driver = graphics_driver(pid)
    if driver:
        raise Failure(f"{where}, the reader has loaded the GL driver ({driver}) though no web page showed")


def rect_of(answer):
    """The rectangle of a "find" answer, covered or not."""
    words = answer.split()
    if len(words) < 5 or words[0] not in ("top", "covered"):
        raise Failure(f"no place in the answer '{answer}'")
    return words[1:5]


def open_section(probe, desktop, name, first_story):
    """From a section page, Escape to the contents and the section's tile to its first page."""
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer(f"find {name}", "top ", STEP_SECONDS / 4) is not None:
            break
    tile = probe.wait_for(f"find {name}", "top ", f"the contents show the {name} tile")
    tap_until(probe, desktop, tile, f"find {first_story}", "top ", f"the {name} tile opens its section")


def add_button_in_row(probe, title, window):
    """A point on the add button at the right end of the row whose title is `title`: the first
    picture met going left from the window's right edge along the title's line (the button draws
    its plus as a picture of its own)."""
    x, y, w, h = (int(v) for v in title[:4])
    wx, wy, ww, wh = window
    for dy in (h // 2, h):
        for px in range(wx + ww - 4, x + w, -4):
            answer = probe.ask(f"at {px} {y + dy}")
            if "Button" in answer or answer == "ImageView":
                return px - 4, y + dy
    return None


def follow_sections(probe, desktop, phone, names):
    """From the contents, the search follows each of `names` (sections the person did not pick at
    the first launch) with the add button of its row, and Escape returns to the contents."""
    window = tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])
    wx, wy, ww, wh = window
    for name in names:
        probe.wait_for("find Cover Stories", "top ", "the contents show before a section is followed")
        probe.wait_for("composing", "no", "the contents come to rest")
        if phone:
            # The phone searches from its guide, whose search box stands above the guide's rows.
            guide = probe.wait_for("find Content Guide", "top ", "the contents offer the content guide")
            tap_until(probe, desktop, guide, "find Accounts", "top ", "the guide button opens the guide")
            probe.wait_for("composing", "no", "the guide comes to rest")
            box = None
            for y in range(wy + 4, wy + 200, 4):
                answer = probe.ask(f"at {wx + ww // 2} {y}")
                if "TextField" in answer or "SearchBar" in answer:
                    box = (wx + ww // 2, y + 6)
                    break
            if box is None:
                raise Failure("the guide shows no search box at its top")
            tap_until(probe, desktop, (box[0] - 5, box[1] - 5, 10, 10), "find Cancel", "top ",
                      "a tap on the guide's search box opens the search")
        else:
            tile = probe.wait_for("find Cover Stories", "top ", "the contents show the cover stories' tile")
            tap_until(probe, desktop, tile, "find Search", "top ", "the cover stories open with a Search button")
            probe.wait_for("composing", "no", "the section comes to rest")
            open_section_search(probe, desktop)
        probe.wait_for("composing", "no", "the search box comes to rest")
        # A query of the name's first letters, so that the row found is not the query's own text.
        # (The box may keep the last query: it is selected first, so the new one replaces it.)
        desktop.key("ctrl+a")
        desktop.type(name[:4].lower())
        title = probe.wait_for(f"find {name}", "top ", f"the search finds the {name} section")[:4]
        probe.wait_for("composing", "no", "the search results come to rest")
        title = probe.wait_for(f"find {name}", "top ", f"the search lists the {name} section")[:4]
        button = add_button_in_row(probe, title, window)
        if button is None:
            raise Failure(f"the {name} row offers no add button")
        for _ in range(3):
            desktop.click(button)
            if probe.await_answer("find Added", "top ", STEP_SECONDS / 3) is not None:
                break
        probe.wait_for("find Added", "top ", f"the {name} row says its section was added")
        # The cover stories' own page names them too: on the tablet only the contents show the gear.
        for _ in range(5):
            if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None and \
                    (phone or probe.await_answer("find Settings", "top ", 1) is not None):
                break
            desktop.key("Escape")
        probe.wait_for("find Cover Stories", "top ", "Escape returns from the search to the contents")
        if not phone:
            probe.wait_for("find Settings", "top ", "Escape returns to the contents with their gear")
        log(f"followed {name} through the search")


def partner_prompt(probe, desktop, window):
    """A partner's story, opened by a reader not signed in to the partner: its excerpt, then the
    partner's sign-in prompt whole, then the partner's page below it."""
    wx, wy, ww, wh = window
    story = "Street murals transform a grey underpass"
    open_section(probe, desktop, "Culture", story)
    box = probe.wait_for(f"find {story}", "top ", "the partner's story on the Culture page")
    tap_until(probe, desktop, box, "find Subscribers to", "top ", "the partner's story asks to sign in")
    probe.wait_for("composing", "no", "the partner's story comes to rest")
    sign_in = [int(v) for v in
               probe.wait_for("find Log In", "top ", "the prompt shows its Log In button")[:4]]
    text = [int(v) for v in probe.wait_for("find Subscribers to", "top ", "the prompt's words show")[:4]]
    # Along the prompt's lowest edge nothing of the page lies over it, and the page follows below.
    bottom = max(sign_in[1] + sign_in[3], text[1] + text[3]) - 2
    for x in (sign_in[0] + 2, sign_in[0] + sign_in[2] // 2, sign_in[0] + sign_in[2] - 2, text[0] + 2):
        seen = probe.ask(f"at {x} {bottom}")
        if seen.startswith("web page") or seen == "WebView":
            raise Failure(f"the partner's page is drawn over its sign-in prompt at {x} {bottom}")
    below = probe.ask(f"at {wx + ww // 2} {min(bottom + 80, wy + wh - 80)}")
    if not (below.startswith("web page") or below == "WebView"):
        raise Failure(f"below the partner's prompt lies '{below}', not the partner's page")
    log("the partner's sign-in prompt shows whole above its page")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Subscribers to", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Subscribers to", "top ", "Escape closes the partner's story")


def no_turn_under_a_full_screen_picture(probe, desktop, window):
    """The arrow key turns a section's page, and an open picture's; under the picture grown to fill
    the screen, neither the key, nor the wheel, nor a drag across it turns anything. Escape closes
    the picture's story, and the key turns the page again."""
    wx, wy, ww, wh = window
    middle = f"at {wx + ww // 2} {wy + wh // 2}"
    open_section(probe, desktop, "Photography", "A year of the same tree")
    picture = "Windows of Port Selby"
    for _ in range(4):
        if probe.await_answer(f"find {picture}", "top ", 1) is not None:
            break
        desktop.key("Right")
        probe.await_answer("composing", "yes", 2)
        probe.wait_for("composing", "no", "a turned page comes to rest")
    probe.wait_for(f"find {picture}", "top ", "the Right key turns the section's pages to the picture")
    # The picture fills its page; its caption's words take taps of their own.
    # (Its close button lies on the picture's shade, which the probe counts as over it.)
    tap_until(probe, desktop, (wx, wy, ww, wh * 80 // 100), "find Close", "absent",
              "a tap opens the picture's story", until_not=True)
    probe.wait_for("composing", "no", "the picture's story comes to rest")
    shown = probe.wait_for(middle, "", "what the picture's story shows")[0]
    tap_until(probe, desktop, (wx, wy, ww, wh), f"find {picture}", "covered ",
              "a tap grows the picture over the screen")
    probe.wait_for("composing", "no", "the full-screen picture comes to rest")
    for how, turn in (("the Right key", lambda: desktop.key("Right")),
                      ("the wheel", lambda: desktop.run("mousemove", str(wx + ww // 2), str(wy + wh // 2),
                                                        "click", "5", "click", "5", "click", "5")),
                      ("a drag", lambda: desktop.drag((wx + ww * 85 // 100, wy + wh // 2),
                                                      (wx + ww * 15 // 100, wy + wh // 2)))):
        turn()
        if probe.await_answer(f"find {picture}", "covered ", 3, until_not=True) is not None:
            raise Failure(f"{how} turned the page under the full-screen picture")
        probe.wait_for(middle, shown, f"after {how} the picture still fills the screen")
    log("under the full-screen picture no key, wheel or drag turns the page")
    desktop.key("Escape")
    probe.wait_for("find Close", "absent", "Escape closes the picture's story")
    probe.wait_for("composing", "no", "the page comes to rest")
    probe.wait_for(f"find {picture}", "top ",
                   "the picture's tile shows again, nothing of the full screen over it")
    # The same key that was refused turns the page now.
    desktop.key("Right")
    probe.wait_while(f"find {picture}", "top ",
                     "with the picture's story closed the Right key turns the page")
    log("Escape closed the picture's story, and the Right key turns the page again")


def walk(probe, desktop, pid, service):
    # The first start is the welcome cover; a swipe turns to the topics.
    probe.wait_for("find Flip to get started", "top ", "the welcome cover shows its hint")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    log("turned the cover")
    nxt = probe.wait_for("find Next", "top ", "the topics page shows its Next button")
    # Next asks for an account.
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    sign_up(probe, desktop)
    read_welcome(probe, desktop)
    # The contents open on the cover stories' tile; the topics page has a News button of its own.
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    log("chose the topics")
    no_graphics_driver(pid, "on the contents")
    all_answered(probe, "on the contents")

    # The service's first-run hint comes in a balloon over the contents; a tap on it takes it away.
    balloon = probe.wait_for("find Pull in the latest", "top ", "the contents show the service's first-run hint")
    desktop.click(centre(balloon))
    probe.wait_while("find Pull in the latest", "top ", "a tap takes the hint's balloon away")
    log("the contents showed the first-run hint")
    # The walk's later steps open Culture and Photography, which the first launch does not offer.
    follow_sections(probe, desktop, False, ("Culture", "Photography"))

    # The contents: a section's tile opens the section.
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    story = "Flood defences at Brackwater"
    tap_until(probe, desktop, news, f"find {story}", "top ", "the News section shows the story's box")
    tile = probe.wait_for(f"find {story}", "top ", "the story's box")
    all_answered(probe, "on the section page")
    # The page's status updates say how many liked each ("5 likes", "20+ likes").
    probe.wait_for("find likes", "top ", "the section page says how many liked its status updates")
    log("the section page says how many liked")
    # A click on a status update's avatar (left of its writer's name) shows that update's social card.
    avatar_shows_card(probe, desktop, "Elliot Brandt", "a status update's avatar")
    tap_until(probe, desktop, tile, "find Close", "top ", "the open story's close button is on top")
    log("opened a story")

    # The opened story lies over the page: the box it was opened from is hidden under it, its close
    # button on top, and the middle of the window shows the story's own web page.
    probe.wait_while(f"find {story}", "top ", "the open story covers the page it came from")
    probe.wait_for(f"at {wx + ww // 2} {wy + wh // 2}", f"web page {story}", "the open story shows its own page")
    probe.wait_for("find Close", "top ", "the close button stays on top of the story's page")
    all_answered(probe, "on the open story")
    log("the story's page shows under its close button")

    # The link at the story's foot ("Read the original article"), reached with Tab from the page and
    # followed with Return, opens the original inside the story, under a bar with a back arrow and
    # Done in place of the story's close button. Escape and the bar's arrow each return to the story;
    # Done closes it. The story is opened afresh for each, and its link followed once an opening.
    def follow_the_link():
        for _ in range(3):
            desktop.click((wx + ww // 2, wy + wh * 80 // 100))
            desktop.key("Tab")
            desktop.key("Return")
            if probe.await_answer("find Done", "top ", STEP_SECONDS / 4) is not None:
                break
        probe.wait_for("find Done", "top ", "the story's link shows the original under a bar")
        probe.wait_for("composing", "no", "the original comes to rest")
        if probe.ask("find Close").startswith("top "):
            raise Failure("following a link inside the story leaves the story's close button over the bar")

    for back in ("Escape", "the bar's arrow"):
        follow_the_link()
        if back == "Escape":
            desktop.key("Escape")
        else:
            # Tapped again only while the bar still shows: a tap near the story's edge with the bar
            # gone would turn to the story before.
            tap_until(probe, desktop, probe.wait_for("find Back", "top ", "the bar shows its back arrow"),
                      "find Done", "top ", "the bar's arrow leaves the original", until_not=True)
        probe.wait_while("find Done", "top ", f"{back} leaves the original")
        probe.wait_for("find Close", "top ", f"{back} returns to the story, its close button on top")
        probe.wait_for(f"at {wx + ww // 2} {wy + wh // 2}", f"web page {story}", f"{back} shows the story again")
        # Escape closes the story, and its box opens it again.
        for _ in range(3):
            desktop.key("Escape")
            if probe.await_answer("find Close", "top ", STEP_SECONDS / 4, until_not=True) is not None:
                break
        probe.wait_while("find Close", "top ", "Escape closes the story")
        tile = probe.wait_for(f"find {story}", "top ", "back on the page, the story's box shows")
        tap_until(probe, desktop, tile, "find Close", "top ", "the story's box opens it again")
        probe.wait_for(f"at {wx + ww // 2} {wy + wh // 2}", f"web page {story}", "the story shows its page again")
    log("the story's link led to the original, and Escape and the bar's arrow back")
    follow_the_link()
    done = probe.wait_for("find Done", "top ", "the bar offers Done")
    tap_until(probe, desktop, done, f"find {story}", "top ", "Done closes the story from the original")
    probe.wait_while("find Close", "top ", "Done closes the story")
    probe.wait_while("find Done", "top ", "the story's bar goes with it")
    log("Done on the original's bar closed the story")

    # A story's flip button opens, for the account made at the first launch (a person of their own,
    # who has made no magazine yet), the first magazine's introduction in a popover; a tap beside
    # the popover closes it.
    flip = probe.wait_for("find Flip", "top ", "the page shows a story's flip button")
    form = "Your first magazine"
    tap_until(probe, desktop, flip, f"find {form}", "top ", "the flip button opens the flip sheet", tries=3)
    # The popover stands by the button: the tap goes to the other side of the window, again while
    # the popover still comes in and takes no taps.
    fx = centre(flip)[0]
    beside = (wx + ww // 10 if fx > wx + ww // 2 else wx + ww * 9 // 10, wy + wh * 9 // 10)
    for _ in range(3):
        desktop.click(beside)
        if probe.await_answer(f"find {form}", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while(f"find {form}", "top ", "a tap beside the popover closes the sheet")
    log("the flip button opened the flip sheet")

    # At rest nothing is composed.
    probe.wait_for("composing", "no", "the window at rest stops composing")
    log("at rest, the window composes nothing")

    partner_prompt(probe, desktop, (wx, wy, ww, wh))
    no_turn_under_a_full_screen_picture(probe, desktop, (wx, wy, ww, wh))

    # Back on the contents, the gear opens the settings in a sheet over them; Escape closes it.
    desktop.key("Escape")
    gear = probe.wait_for("find Settings", "top ", "back on the contents, the settings gear shows")
    tap_until(probe, desktop, gear, "find Hidden Contributors", "top ", "the gear opens the settings")
    probe.wait_for("find Advanced", "top ", "the settings show their rows")
    all_answered(probe, "on the settings")
    log("the gear opened the settings")
    # A key that comes while the sheet still slides in is not taken, as a tap would not be.
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Hidden Contributors", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Hidden Contributors", "top ", "Escape closes the settings")
    log("Escape closed the settings")

    # Signed out (Return answers the question), the reader starts over at the cover; signing in
    # again, with Tab between the fields and Return to send, brings back the person's own contents.
    gear = probe.wait_for("find Settings", "top ", "the settings gear shows again")
    tap_until(probe, desktop, gear, "find Sign Out", "top ", "the gear opens the settings again")
    sign_out = probe.wait_for("find Sign Out", "top ", "the settings offer to sign out")
    tap_until(probe, desktop, sign_out, "find Cancel", "top ", "Sign Out asks first")
    desktop.key("Return")
    probe.wait_for("find Flip to get started", "top ", "signed out, the reader shows the cover")
    log("signed out")
    sign_in = probe.wait_for("find Sign in", "top ", "the cover offers to sign in")
    tap_until(probe, desktop, sign_in, "find Username", "top ", "the cover's sign-in opens the form")
    # The cover keeps moving behind the form; a tap that lands while the form still slides in is
    # not taken, so the row is tapped again until what is typed shows.
    for _ in range(3):
        desktop.click(centre(probe.wait_for("find Username", "top ", "the sign-in form's user name row")))
        desktop.type("bea")
        if probe.await_answer("find bea", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find bea", "top ", "the user name row shows what was typed")
    desktop.key("Tab")
    desktop.type("a-secret")
    desktop.key("Return")
    probe.wait_for("find Cover Stories", "top ", "signed in again, the contents show")
    probe.wait_for("find Bea Example", "top ", "the contents name the person signed in")
    for elsewhere in ("Flip to get started", "Create Your Account", "Next"):
        if probe.ask(f"find {elsewhere}").startswith("top "):
            raise Failure(f"signed in again, the reader still shows '{elsewhere}'")
    log("signed in again to the person's own contents")
    scrubber_keys_and_video(probe, desktop)


def page_shown(probe, window, what):
    """The middle of the window shows a page, not the page engine's empty grey."""
    wx, wy, ww, wh = window
    probe.wait_for("composing", "no", f"the window comes to rest after {what}")
    # A page's boxes leave gaps between them: the grey only counts where no box is at any of these.
    places = [(wx + ww * i // 4, wy + wh * j // 4) for i in (1, 2, 3) for j in (1, 2)]
    seen = [probe.ask(f"at {x} {y}") for x, y in places]
    if all(answer in ("TSFlipContainerView", "nothing") for answer in seen):
        raise Failure(f"after {what} the window shows no page ({', '.join(seen)})")


def scrubber_keys_and_video(probe, desktop):
    """The section's page scrubber dragged and clicked with the mouse, End and Home to the section's
    last and first page, a "Stories about" search that shows its row and opens with stories, and a
    video story that plays, pauses with a click on the film and closes with Escape."""
    window = tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])
    wx, wy, ww, wh = window
    news = probe.wait_for("find News", "top ", "the contents show the News tile")
    story = "Flood defences at Brackwater"
    tap_until(probe, desktop, news, f"find {story}", "top ", "the News tile opens its section")
    probe.wait_for("composing", "no", "the section comes to rest")
    # The dots begin just after the scrubber's left end ("Latest").
    lx, ly, lw, lh = (int(v) for v in probe.wait_for("find LATEST", "top ", "the section's page scrubber")[:4])
    first_dot, y = lx + lw + 18, ly + lh // 2
    desktop.drag((first_dot, y), (first_dot + 200, y), steps=20)
    probe.wait_while(f"find {story}", "top ", "a drag along the scrubber goes through the pages")
    page_shown(probe, window, "the scrubber's drag")
    probe.wait_for("find LATEST", "top ", "after the drag the scrubber still shows")
    for _ in range(3):
        desktop.click((first_dot, y))
        if probe.await_answer(f"find {story}", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for(f"find {story}", "top ", "a click on the first dot goes back to the first page")
    log("dragged and clicked the page scrubber")

    # End and Home: the section's last page and its first, not the cover. (The last page loads more
    # stories and the pages are laid out anew: the first page shows the newest day's, whichever.)
    newest = "Dec 16, 2025"
    desktop.key("End")
    probe.wait_while(f"find {newest}", "top ", "End goes to the section's last page, of older stories")
    page_shown(probe, window, "End")
    probe.wait_for("find LATEST", "top ", "End stays within the section")
    desktop.key("Home")
    probe.wait_for(f"find {newest}", "top ", "Home goes back to the section's first page")
    page_shown(probe, window, "Home")
    probe.wait_for("find LATEST", "top ", "Home stays within the section, not the cover")
    log("End and Home went to the section's last and first page")

    # A search's "Stories about" row shows under its heading and opens a section of stories.
    open_section_search(probe, desktop)
    desktop.type("ferry")
    probe.wait_for("find ferry", "top ", "the search box shows what was typed")
    row = probe.wait_for("find Search articles", "top ", "the search offers the stories about the query")
    tap_until(probe, desktop, row, "find Residents of Port Selby", "top ",
              "the stories about the query open with a story that mentions it")
    if probe.ask("find cannot be reached").startswith("top "):
        raise Failure("the stories about the query are said to be unreachable")
    page_shown(probe, window, "opening the stories about the query")
    log("the stories about a query opened with their stories")

    # The video story opens playing; a click on the film pauses it and another plays it on.
    video = "Residents of Port Selby"
    title = probe.wait_for(f"find {video}", "top ", "the stories hold the video story")
    tx, ty, tw, th = (int(v) for v in title[:4])
    middle = f"at {wx + ww // 2} {wy + wh // 2}"
    # Above its line of words lies the film's picture.
    tap_until(probe, desktop, (tx, ty - 120, tw, 40), middle, "web page Playing: ", "the video story plays")
    log("the video story plays")
    for wanted in ("Paused: ", "Playing: "):
        for _ in range(3):
            desktop.click((wx + ww // 2, wy + wh // 2))
            if probe.await_answer(middle, f"web page {wanted}", STEP_SECONDS / 4) is not None:
                break
        probe.wait_for(middle, f"web page {wanted}", f"a click on the film shows it {wanted.strip(': ').lower()}")
    log("a click paused the film and another played it on")
    desktop.key("Escape")
    probe.wait_while("find Close", "top ", "Escape closes the video story")
    probe.wait_for(f"find {video}", "top ", "back on the page, the video story's box shows")
    log("Escape closed the video story")


def refused_like(probe, desktop, service):
    """A like the service turns down: the story's like count, tapped, brings the service's own
    words in an alert, and the count stays as it was."""
    # The first visit's hint lies over the story's foot; a tap on it takes it away.
    hint = probe.await_answer("find Keep what you like", "top ", STEP_SECONDS / 2)
    if hint is not None:
        desktop.click(centre(hint[len("top "):].split()))
        probe.wait_while("find Keep what you like", "top ", "a tap takes the timeline's hint away")
    count = probe.wait_for("find 89", "top ", "the first story shows its 89 likes")
    urllib.request.urlopen(urllib.request.Request(service + "/demo/failNextSocialAction", data=b"", method="POST"))
    desktop.click(centre(count))
    probe.wait_for("find turned this down", "top ", "a refused like shows the service's words")
    ok = probe.wait_for("find OK", "top ", "the alert has its OK button")
    # A tap that comes while the alert still comes in is not taken.
    probe.wait_for("composing", "no", "the alert comes to rest")
    for _ in range(3):
        desktop.click(centre(ok))
        if probe.await_answer("find turned this down", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find turned this down", "top ", "OK closes the alert")
    probe.wait_for("find 89", "top ", "the refused like leaves the count as it was")
    log("a refused like showed the service's words")


def new_stories(probe, desktop, service, name, first):
    """Stories that come in while the person reads wait behind a banner: a story newer than the rest
    comes in to the service, the contents' Refresh reloads every section over a slow network, and
    the person meanwhile opens the section and turns a page; when the reload comes the timeline
    offers "New stories. Tap to see them.", and a tap on it shows the new story."""
    def post(path, form):
        request = urllib.request.Request(service + path, method="POST", data=urllib.parse.urlencode(form).encode())
        with urllib.request.urlopen(request) as answer:
            return json.loads(answer.read())

    probe.wait_for(f"find {name}", "top ", f"the contents show the {name} tile")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    up = ((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    down = ((wx + ww // 2, wy + wh * 15 // 100), (wx + ww // 2, wy + wh * 85 // 100))
    refresh = None
    for _ in range(3):
        refresh = probe.await_answer("find Refresh", "top ", STEP_SECONDS / 4)
        if refresh is not None:
            break
        desktop.drag(*up)
    if refresh is None:
        raise Failure("the phone's contents show no Refresh button")
    probe.wait_for("composing", "no", "the contents' last page comes to rest")
    # Only the request that asks for the section is slowed: the sections are asked for in batches at
    # once, and another batch may come first.
    post("/demo/slowNextFeed", {"seconds": "15", "section": "tessary/topic/" + name.lower()})
    # The story comes in only now, so that no reload already on its way brings it before the banner.
    title = post("/demo/addNewerStory", {"section": "tessary/topic%2F" + name.lower()})["title"]
    desktop.click(centre(refresh[len("top "):].split()))
    log("tapped the contents' Refresh; the service answers slowly")
    for _ in range(3):
        if probe.await_answer(f"find {name}", "top ", 2) is not None:
            break
        desktop.drag(*down)
    tile = probe.wait_for(f"find {name}", "top ", f"the contents' first page shows the {name} tile again")
    probe.wait_for("composing", "no", "the contents' first page comes to rest")
    for _ in range(3):
        desktop.click(centre(tile))
        if probe.await_answer("find Cover Stories", "top ", 2, until_not=True) is not None:
            break
    probe.wait_for(f"find {first}", "top ", f"the {name} timeline opens on its first story")
    probe.wait_for("composing", "no", "the timeline comes to rest")
    for _ in range(4):
        desktop.drag(*up)
        if probe.await_answer(f"find {first}", "top ", 2, until_not=True) is not None:
            break
    probe.wait_while(f"find {first}", "top ", "a swipe up turns the timeline's page")
    banner = probe.wait_for("find New stories. Tap to see them.", "top ",
                            "the reload that comes meanwhile offers the new stories in a banner")
    if probe.ask(f"find {title}").startswith("top "):
        raise Failure("the new story shows before the banner is tapped")
    # The banner slides in; a tap counts once it is at rest.
    probe.wait_for("composing", "no", "the banner comes to rest")
    tap_until(probe, desktop, banner, f"find {title}", "top ", "a tap on the banner shows the new story")
    log("the new-stories banner showed the story that came in")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape returns to the contents")


def settings_gear(probe, desktop, window, where):
    """The contents' settings gear, lower down their page: swipes up until it shows."""
    wx, wy, ww, wh = window
    for _ in range(3):
        gear = probe.await_answer("find Settings", "top ", STEP_SECONDS / 4)
        if gear is not None:
            return gear
        desktop.drag((wx + ww // 2, wy + wh * 90 // 100), (wx + ww // 2, wy + wh * 20 // 100))
    raise Failure(f"{where} show no settings button")


def edit_profile(probe, desktop):
    """The contents' settings show the account's Edit Profile row, which opens the account's form;
    the back button and Done lead back to the contents' page with the gear."""
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    gear = settings_gear(probe, desktop, (wx, wy, ww, wh), "the phone's contents")
    tap_until(probe, desktop, gear[len("top "):].split(), "find Edit Profile", "top ", "the gear opens the settings")
    all_answered(probe, "on the phone's settings")
    row = probe.wait_for("find Edit Profile", "top ", "the settings show Edit Profile")
    tap_until(probe, desktop, row, "find Change Password", "top ", "Edit Profile opens the account's form")
    log("Edit Profile opened the account's form")
    # The back button at the top left of the form's bar.
    tap_until(probe, desktop, (wx + 6, wy + 32, 20, 20), "find Done", "top ", "the back button returns to the settings")
    done = probe.wait_for("find Done", "top ", "the settings show their Done button")
    tap_until(probe, desktop, done, "find Settings", "top ", "Done closes the settings over the contents")
    log("Done closed the settings")


def pasteboard_banner(probe, desktop):
    """A link on the desktop's clipboard when the reader starts is offered in a banner; its tap
    brings, for a person without a magazine yet, the first magazine's introduction, centred on the
    screen (it has no room beside the whole window it comes from)."""
    banner = probe.wait_for("find Flip the link you copied", "top ", "the copied link is offered in a banner")
    # The banner slides in over pages that may keep moving (the cover's pictures): a moment for the
    # slide, then taps until one is taken.
    probe.await_answer("composing", "no", 1)
    tap_until(probe, desktop, banner[:4], "find Your first magazine", "top ",
              "a tap on the banner brings the first magazine's introduction")
    box = probe.wait_for("find Your first magazine", "top ", "the introduction shows")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    x, y, w, h = (int(v) for v in box[:4])
    if not (wx <= x and x + w <= wx + ww and wy <= y and y + h <= wy + wh):
        raise Failure(f"the introduction lies outside the window ({box[:4]} in {window[:4]})")
    log("the pasteboard banner's tap showed the first magazine's introduction")


def create_account(probe, desktop):
    """A reader whose first-launch setup is turned off starts without an account of the service, on
    the contents with the starting sections; its settings offer Create Account (and no Edit
    Profile), and the row opens the sign-up form in the settings' own stack."""
    probe.wait_for("find Cover Stories", "top ", "without first-launch setup the phone opens on the contents")
    not_now = probe.await_answer("find Not Now", "top ", STEP_SECONDS / 4)
    if not_now is not None:
        desktop.click(centre(not_now[len("top "):].split()))
        probe.wait_while("find Not Now", "top ", "Not Now closes the welcome lightbox")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    gear = settings_gear(probe, desktop, (wx, wy, ww, wh), "the anonymous phone's contents")
    tap_until(probe, desktop, gear[len("top "):].split(), "find Create Account", "top ",
              "the settings of a person without an account offer Create Account")
    all_answered(probe, "on the anonymous phone's settings")
    if probe.ask("find Edit Profile").startswith("top "):
        raise Failure("the settings of a person without an account offer Edit Profile")
    row = probe.wait_for("find Create Account", "top ", "the settings show Create Account")
    tap_until(probe, desktop, row, "find Full Name", "top ", "Create Account opens the sign-up form")
    probe.wait_for("find Password", "top ", "the sign-up form asks for a password")
    log("Create Account opened the sign-up form")


def full_guide(probe, desktop):
    """The simple interface starts on the cover stories; its header's guide button opens the search
    drawer with the service's short list to start from, whose last row, All Topics, puts the whole
    guide on the stack as the drawer closes; the guide's Topics drill into the topics and one opens
    its timeline."""
    not_now = probe.await_answer("find Not Now", "top ", STEP_SECONDS / 4)
    if not_now is not None:
        desktop.click(centre(not_now[len("top "):].split()))
        probe.wait_while("find Not Now", "top ", "Not Now closes the welcome lightbox")
    button = probe.wait_for("find Content Guide", "top ", "the simple interface's header shows its guide button")
    tap_until(probe, desktop, button, "find All Topics", "top ",
              "the guide button opens the search drawer with its short list")
    row = probe.wait_for("find All Topics", "top ", "the search drawer lists All Topics")
    probe.wait_for("composing", "no", "the search drawer comes to rest")
    desktop.shot("simple-search-drawer")
    tap_until(probe, desktop, row, "find Magazines", "top ", "All Topics puts the whole guide on the stack")
    probe.wait_while("find All Topics", "top ", "the search drawer closes over the whole guide")
    probe.wait_for("composing", "no", "the whole guide comes to rest")
    desktop.shot("simple-full-guide")
    all_answered(probe, "on the whole guide")
    log("All Topics put the whole guide on the stack")
    topics = probe.wait_for("find Topics", "top ", "the whole guide lists the Topics")
    tap_until(probe, desktop, topics, "find Culture", "top ", "Topics drill into the topics")
    culture = probe.wait_for("find Culture", "top ", "the topics list Culture")
    story = "Street murals transform a grey underpass"
    tap_until(probe, desktop, culture, f"find {story}", "top ", "a topic of the whole guide opens its timeline")
    log("a topic of the whole guide opened its timeline")


def escape_welcome(probe, desktop):
    """The phone's welcome lightbox: Next turns its first page, and Escape closes it (the lightbox is
    the first layer Escape takes away) over the contents."""
    nxt = probe.wait_for("find Next", "top ", "a new account is welcomed by the lightbox")
    probe.wait_for("composing", "no", "the lightbox comes to rest")
    desktop.click(centre(nxt))
    probe.wait_for("composing", "no", "the lightbox turns its page")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Not Now", "top ", STEP_SECONDS / 4, until_not=True) is not None and \
                probe.await_answer("find Next", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Next", "top ", "Escape closes the welcome lightbox")
    log("Escape closed the welcome lightbox")


# The first picture of the Culture timeline, some pages in, and its caption.
PICTURE = "A puppet show about the river"


def zoom_picture(probe, desktop, wx, wy, ww, wh):
    """Pages turned up to the timeline's first picture; a tap on it fills the screen with it (the
    timeline's header goes); Escape puts it back in its page, and the timeline stays."""
    found = None
    for _ in range(16):
        probe.await_answer("composing", "no", 4)
        found = probe.await_answer(f"find {PICTURE}", "top ", 1)
        if found is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    if found is None:
        raise Failure(f"the Culture timeline shows no page with the picture '{PICTURE}'")
    probe.wait_for("find Culture", "top ", "the picture's page shows the timeline's header")
    # A tap that lands while the page still settles is not taken, as a person's would not be.
    for _ in range(3):
        desktop.click(centre(found[len("top "):].split()))
        if probe.await_answer("find Culture", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    probe.wait_while("find Culture", "top ", "a tap on the picture fills the screen with it")
    probe.wait_for(f"find {PICTURE}", "top ", "the full-screen picture keeps its caption")
    log("the picture filled the screen")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Culture", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Culture", "top ", "Escape puts the picture back in its page")
    probe.wait_for(f"find {PICTURE}", "top ", "the timeline stays on the picture's page")
    log("Escape put the picture back in its page")


def phone_video(probe, desktop):
    """On the phone, a video story in a timeline: its play button plays the film in place, a click
    on the film pauses it and another plays it on; Escape leaves the timeline."""
    window = tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])
    wx, wy, ww, wh = window
    # The settings close with Done (a tap while they still come to rest is not taken).
    for _ in range(4):
        if probe.ask("find Edit Profile").startswith("absent"):
            break
        probe.wait_for("composing", "no", "the settings come to rest")
        done = probe.await_answer("find Done", "top ", STEP_SECONDS / 4)
        if done is not None:
            desktop.click(centre(done[len("top "):].split()))
            probe.await_answer("find Edit Profile", "top ", STEP_SECONDS / 4, until_not=True)
    probe.wait_while("find Edit Profile", "top ", "Done closes the settings")
    # The settings' gear lies further down the contents: a swipe down goes back to the first tiles.
    for _ in range(3):
        if probe.await_answer("find Culture", "top ", STEP_SECONDS / 4) is not None:
            break
        desktop.drag((wx + ww // 2, wy + wh * 20 // 100), (wx + ww // 2, wy + wh * 90 // 100))
    culture = probe.wait_for("find Culture", "top ", "the contents' first tiles show the Culture tile")
    for _ in range(3):
        desktop.click(centre(culture))
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Cover Stories", "top ", "the Culture tile opens its timeline")
    # (An album of the same place shares the first words of its title.)
    video = "Inside the smallest museum in the county: the"
    for _ in range(16):
        # A key that comes while a page still turns is not taken; one at rest is.
        probe.await_answer("composing", "no", 3)
        if probe.ask(f"find {video}").startswith("top "):
            break
        desktop.key("Down")
    title = probe.wait_for(f"find {video}", "top ", "the timeline reaches its video story")
    # The film's picture, with its play button in the middle, lies above its title.
    play = probe.await_answer("find Play", "top ", 2)
    tx, ty, tw, th = (int(v) for v in title[:4])
    play = play[len("top "):].split() if play else (tx, max(wy, ty - 140), tw, 40)
    px, py = centre(play)
    at_film = f"at {px} {py}"
    tap_until(probe, desktop, play, at_film, "web page Playing: ", "the play button plays the film in place")
    log("the phone's video story plays")
    for wanted in ("Paused: ", "Playing: "):
        for _ in range(3):
            desktop.click((px, py))
            if probe.await_answer(at_film, f"web page {wanted}", STEP_SECONDS / 4) is not None:
                break
        probe.wait_for(at_film, f"web page {wanted}", f"a click on the film shows it {wanted.strip(': ').lower()}")
    log("a click paused the phone's film and another played it on")
    # The player's own button, at the film's bottom right, takes it over the whole window; Escape
    # brings it back into its page in the timeline.
    button = (wx + ww - 32, ty - 40)
    for _ in range(3):
        desktop.click(button)
        if probe.await_answer(f"find {video}", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while(f"find {video}", "top ", "the player's button takes the film over the whole window")
    probe.wait_for("composing", "no", "the full-screen film comes to rest")
    log("the phone's film went full screen")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer(f"find {video}", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for(f"find {video}", "top ", "Escape brings the film back into its timeline")
    log("Escape brought the phone's film back from full screen")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape leaves the timeline for the contents")
    if probe.ask(at_film).startswith("web page Playing"):
        raise Failure("the film plays on after its timeline was left")
    log("Escape left the timeline with the film")


def walk_phone(probe, desktop, pid, service):
    # The phone's welcome cover turns up to the interests with a swipe from the bottom.
    probe.wait_for("find Swipe up to get started", "top ", "the phone's welcome cover shows its hint")
    window = probe.wait_for("window", "", "the window's place")
    wx, wy, ww, wh = (int(v) for v in window[:4])
    desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    log("turned the cover up")
    # The interests come picked as the service suggests; another swipe up turns to the last page.
    probe.wait_for("find Keep flipping to continue", "top ", "the interests page asks to go on")
    desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    nxt = probe.wait_for("find Next", "top ", "the last page shows its Next button")
    # Next asks for an account.
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    sign_up(probe, desktop)
    escape_welcome(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    log("chose the interests")
    no_graphics_driver(pid, "on the contents")
    all_answered(probe, "on the phone's contents")
    # Culture, which the first launch does not offer, is followed first.
    follow_sections(probe, desktop, True, ("Culture",))

    # The Culture tile opens the section's timeline over the contents; Escape brings them back.
    news = probe.wait_for("find Culture", "top ", "the contents show the Culture tile")
    for _ in range(3):
        desktop.click(centre(news))
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Cover Stories", "top ", "the Culture tile opens its timeline over the contents")
    all_answered(probe, "on the Culture timeline")
    log("opened the Culture timeline")
    # Its first story opens with a tap on its box, and the story's own page draws in the detail;
    # Escape goes back to the timeline.
    story = "Street murals transform a grey underpass"
    box = probe.wait_for(f"find {story}", "top ", "the Culture timeline shows its first story")
    middle = f"at {wx + ww // 2} {wy + wh * 60 // 100}"
    tap_until(probe, desktop, box, middle, f"web page {story}", "the open story shows its own page")
    log("the story's page draws in its detail")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer(f"find {story}", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for(f"find {story}", "top ", "Escape returns from the story to its timeline")
    refused_like(probe, desktop, service)
    zoom_picture(probe, desktop, wx, wy, ww, wh)
    # Escape closes the timeline (a key that comes while the first visit's flip hint holds the
    # touches back is not taken); the back button at the top left of its header does too.
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "Escape returns to the contents")
    log("Escape returned to the contents")
    for _ in range(3):
        desktop.click(centre(news))
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Cover Stories", "top ", "the Culture tile opens its timeline again")
    for _ in range(3):
        desktop.click((wx + 20, wy + 22))
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find Cover Stories", "top ", "the back button returns to the contents")
    log("the back button returned to the contents")
    edit_profile(probe, desktop)
    phone_video(probe, desktop)


def wait_until(probe, condition, what, seconds=STEP_SECONDS):
    """Waits for something outside the reader (what the demo service holds or heard): it is looked at
    again each time the reader answers that it is at rest, until `seconds` have passed."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(what)
        probe.await_answer("composing", "no", 1)


def window_arguments(arguments, doc, say=None, flags=("--phone", "--tablet"), one_flag=False):
    """A window test's command line: the flags of `flags` it was given, the reader's program and the
    demo service's; or the exit code when the line is wrong (2) or Xvfb or xdotool is missing
    (skipped). With `one_flag`, exactly one of the flags must be given."""
    chosen = [argument for argument in arguments[3:] if argument in flags]
    arguments = [argument for argument in arguments if argument not in flags]
    if len(arguments) != 3 or (one_flag and len(chosen) != 1):
        print(doc, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            (say or log)(f"skipped: {tool} is not installed (scripts/setup installs it)")
            return SKIPPED
    return chosen, arguments[1], arguments[2]


def home_with_defaults(home, defaults, fmt=plistlib.FMT_BINARY):
    """A reader's home whose defaults (Library/Preferences) start as `defaults`."""
    preferences = os.path.join(home, "Library", "Preferences")
    os.makedirs(preferences, exist_ok=True)
    with open(os.path.join(preferences, DEFAULTS_FILE), "wb") as out:
        plistlib.dump(defaults, out, fmt=fmt)


def reader_environment(display, home):
    """What the reader is started with in a window test: the display, a home of its own, and
    drawing without a GPU."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TESSARY_HOME=home,
               # The web engine draws without a GPU here.
               QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu", QT_QUICK_BACKEND="software")
    env.pop("WAYLAND_DISPLAY", None)
    # What the sanitizers find in the engine's own libraries is not the walk's to report. (The
    # engine, built without them, frees some of its own objects at another size than it made them,
    # which the sanitizer takes for a type mismatch.)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0:new_delete_type_mismatch=0"
    return env


def show_reader_log(reader_log):
    """The last lines the reader wrote, after a failed step."""
    if os.path.exists(reader_log):
        with open(reader_log, errors="replace") as lines:
            sys.stdout.write("--- the reader's log (last lines)\n" + "".join(lines.readlines()[-40:]))


def stop_processes(processes):
    """Ends what a walk started, the last started first: asked to stop, then killed after 10 s."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
    for process in reversed(processes):
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


class WindowRun:
    """What a window test has started for its walk: a display of its own, the demo service on
    loopback and the reader (or readers, one after another), each with its window probe; all of it
    in one folder that goes when the run ends."""

    def __init__(self, flags, phone, reader_program, service_program, prefix):
        self.flags = flags
        self.phone = phone
        self.form = "phone" if phone else "tablet"
        self.reader_program = reader_program
        self.service_program = service_program
        self.folder = tempfile.mkdtemp(prefix=prefix)
        self.home = os.path.join(self.folder, "home")
        self.reader_log = os.path.join(self.folder, "reader.log")
        self.service_log = os.path.join(self.folder, "service.log")
        self.processes = []
        self.at_end = []
        self.display = self.url = self.desktop = self.reader = self.probe = None

    def start(self):
        xvfb, self.display = start_display(self.folder)
        self.processes.append(xvfb)
        service, self.url = start_service(self.service_program, self.folder)
        self.processes.append(service)
        self.desktop = Desktop(self.display)
        os.makedirs(self.home)

    def start_reader(self, probe="probe", home=None):
        """Starts the reader on its form against the service, in `home` (the run's own unless
        given); returns it once its window probe, named `probe` in the run's folder, listens."""
        path = os.path.join(self.folder, probe)
        ready_read, ready_write = os.pipe()
        env = dict(reader_environment(self.display, home or self.home), TESSARY_WINDOW_PROBE=path,
                   TESSARY_WINDOW_PROBE_READY_FD=str(ready_write))
        form = ["--phone"] if self.phone else []
        self.reader = subprocess.Popen([self.reader_program, *form, "--service", self.url], env=env,
                                       pass_fds=(ready_write,), stdout=open(self.reader_log, "a"),
                                       stderr=subprocess.STDOUT)
        os.close(ready_write)
        self.processes.append(self.reader)
        with os.fdopen(ready_read) as ready:
            self.probe = Probe(path, ready)
        return self.reader, self.probe

    def stop_reader(self):
        """Ends the reader as a person's quit would, before the next start on the same home."""
        self.reader.terminate()
        self.reader.wait(timeout=20)

    def clipboard(self, text):
        """Puts `text` on the display's clipboard, held there for the next reader to paste."""
        clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"], stdin=subprocess.PIPE,
                                env=dict(os.environ, DISPLAY=self.display))
        self.processes.append(clip)
        clip.stdin.write(text.encode())
        clip.stdin.close()

    def stop(self):
        for end in self.at_end:
            end()
        stop_processes(self.processes)
        shutil.rmtree(self.folder, ignore_errors=True)


def run_walk(arguments, doc, walk, prefix, say=log, prepare=None, start_reader=True, shot=None, timed=True,
             flags=("--phone", "--tablet"), phone_flags=("--phone",), one_flag=False, missing=None):
    """A window test's whole run: reads its command line, starts the display and the demo service,
    lets `prepare(run)` make the reader's home and what the walk needs besides, starts the reader
    (unless `start_reader` is false: the walk starts its own), and walks `walk(run)`. Returns the
    exit code: 0 when every step saw what it should; 1 when one did not, said with the reader's log
    (and a picture of the screen, with `shot`); 2 for a wrong command line; 77 (skipped) when Xvfb
    or xdotool is missing, or what `missing(flags)` names."""
    given = window_arguments(arguments, doc, say, flags, one_flag)
    if isinstance(given, int):
        return given
    chosen, reader_program, service_program = given
    lacking = missing(chosen) if missing else None
    if lacking:
        say(f"skipped: {lacking}")
        return SKIPPED
    run = WindowRun(chosen, any(flag in chosen for flag in phone_flags), reader_program, service_program, prefix)
    try:
        run.start()
        if prepare:
            prepare(run)
        if start_reader:
            run.start_reader()
        started = time.monotonic()
        walk(run)
        if timed:
            say(f"passed in {time.monotonic() - started:.1f} s")
        return 0
    except (Failure, subprocess.CalledProcessError, OSError) as failure:
        say(f"FAILED: {failure}")
        if shot:
            shot("failed")
        show_reader_log(run.reader_log)
        return 1
    finally:
        run.stop()


def main(arguments):
    def prepare(run):
        if "--simple" in run.flags:
            # A phone in the simple interface, first-launch setup turned off: its walk alone.
            home_with_defaults(run.home, {"DisableFirstLaunchSetup": True, "DebugInterfaceType": 1})

    def walks(run):
        probe, desktop, url = run.probe, run.desktop, run.url
        if "--simple" in run.flags:
            full_guide(probe, desktop)
            return
        (walk_phone if run.phone else walk)(probe, desktop, run.reader.pid, url)
        if not run.phone and shutil.which("xclip"):
            # The same person starts the reader again with a link on the clipboard.
            run.stop_reader()
            run.clipboard(url + "/a-link-to-flip")
            reader, probe = run.start_reader("probe-again")
            pasteboard_banner(probe, desktop)
        if run.phone:
            # Another reader, in a home of its own whose defaults turn first-launch setup off.
            run.stop_reader()
            anonymous = os.path.join(run.folder, "home-anonymous")
            home_with_defaults(anonymous, {"DisableFirstLaunchSetup": True})
            reader, probe = run.start_reader("probe-anonymous", anonymous)
            probe.wait_for("find Cover Stories", "top ", "without first-launch setup the phone opens on the contents")
            new_stories(probe, desktop, url, "News", "School meals to use more food grown within fifty miles")
            create_account(probe, desktop)

    return run_walk(arguments, __doc__, walks, "tessary-window-", prepare=prepare,
                    flags=("--phone", "--simple"), phone_flags=("--phone", "--simple"))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
