#!/usr/bin/env python3
"""Picking and searching in a real window: the reader on a display of its own (Xvfb), against the
demo service on loopback, driven by mouse and key events (xdotool) and asked what it shows through
its window probe, as tests/e2e/window_walkthrough.py drives it. The reader starts as a copy whose
first launch was finished without an account:

- a section's Search button (on the phone, the guide's search box) opens the search, which takes a
  query; among the sections found, a
  row's add button follows its section (the row says it was added) and a tap on the row opens it;
- in the content guide's accounts, a service the person is not signed in to opens its sign-in form
  inside the guide, on the guide's own stack, not over it; the form's back button (on the tablet,
  named after the guide) or Escape (on the phone's stack) returns to the accounts.
- signed in to the demo account through the settings, a story's More sheet sends the story to a
  friend whom the service knows only by id: the friend picked from the mail screen's type-ahead
  reaches the service as one of its people ("uids" in the demo service's log), not as an address.
- signed in to Twitter through its page, Twitter's row in the guide's accounts opens its lists,
  fetched from the demo service (on the phone with the lists' Sign Out).
- a story's More sheet shares it on Twitter: in the compose panel (on the phone its screen) the
  person writes, attaches the picture the photo library holds and sends; the service hears the
  picture under the link it reserved and the post with the words and that link.

    window_guide.py READER DEMO_SERVICE [--tablet | --phone]

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import os
import shutil
import subprocess
import struct
import sys
import time
import zlib

import window_accounts as accounts
import window_settings as settings
import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

DISPLAY = [None]
FORM = ["tablet"]


def log(message):
    print(f"window guide: {message}", flush=True)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    walkthrough.save_screen(DISPLAY[0], f"guide-{FORM[0]}-{name}")


def finished_home(home):
    """A copy whose first launch was finished without an account."""
    walkthrough.home_with_defaults(home, {"userFinishedFirstLaunchSetup": True})


def window_rect(probe):
    return tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])


def find(probe, text, what):
    return probe.wait_for(f"find {text}", "top ", what)


def add_button_in_row(probe, title, window):
    """A point on the add button at the right end of the row whose title is `title`: the first
    picture met going left from the window's right edge along the title's line (the button draws
    its plus as a picture of its own)."""
    x, y, w, h = (int(v) for v in title[:4])
    wx, wy, ww, wh = window
    seen = set()
    for dy in (h // 2, h):
        for px in range(wx + ww - 4, x + w, -4):
            answer = probe.ask(f"at {px} {y + dy}")
            seen.add(answer)
            if "Button" in answer or answer == "ImageView":
                return px - 4, y + dy
    log(f"along the row of {title}: {sorted(seen)}")
    return None


def search_and_follow(probe, desktop, phone):
    """A section's Search button opens the search box; a found section's add button follows it,
    and its row opens it."""
    window = window_rect(probe)
    wx, wy, ww, wh = window
    tile = None
    for _ in range(4):
        tile = probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4)
        if tile is not None:
            break
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
        # The tablet opens on the cover: the contents are a page away.
        if not phone:
            desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    if tile is None:
        raise Failure("the contents show no cover stories' tile")
    probe.wait_for("composing", "no", "the contents come to rest")
    if phone:
        # The phone searches from its guide, whose search box stands above the guide's rows.
        guide = find(probe, "Content Guide", "the contents offer the content guide")
        tap_until(probe, desktop, guide, "find Accounts", "top ", "the guide button opens the guide")
        probe.wait_for("composing", "no", "the guide comes to rest")
        box, seen = None, set()
        for y in range(wy + 4, wy + 200, 4):
            answer = probe.ask(f"at {wx + ww // 2} {y}")
            seen.add(answer)
            if "TextField" in answer or "SearchBar" in answer:
                box = (wx + ww // 2, y + 6)
                break
        if box is None:
            raise Failure(f"the guide shows no search box at its top: {sorted(seen)}")
        tap_until(probe, desktop, (box[0] - 5, box[1] - 5, 10, 10), "find Cancel", "top ",
                  "a tap on the guide's search box opens the search")
    else:
        tile = find(probe, "Cover Stories", "the contents show the cover stories' tile")
        tap_until(probe, desktop, tile, "find Search", "top ", "the cover stories open with a Search button")
        probe.wait_for("composing", "no", "the section comes to rest")
        walkthrough.open_section_search(probe, desktop)
    probe.wait_for("composing", "no", "the search box comes to rest")
    desktop.type("sci")
    find(probe, "Science", "the search finds the Science section")
    probe.wait_for("composing", "no", "the search results come to rest")
    shot("search-results")
    # A result the person does not follow yet offers its add button at the end of its row.
    button = None
    title = None
    for name in ("Science", "Space", "Scientific"):
        answer = probe.await_answer(f"find {name}", "top ", 2)
        if answer is None:
            continue
        title = answer[len("top "):].split()
        button = add_button_in_row(probe, title, window)
        if button is not None:
            break
    if button is None:
        raise Failure("no section found for the query offers its add button")
    for _ in range(3):
        desktop.click(button)
        if probe.await_answer("find Added", "top ", STEP_SECONDS / 3) is not None:
            break
    find(probe, "Added", "the row says its section was added")
    shot("search-followed")
    log("a found section's add button followed it")
    probe.wait_for("composing", "no", "the row comes to rest")
    # The row itself opens the section: the results go and the section's page or timeline shows.
    x, y, w, h = (int(v) for v in title[:4])
    tap_until(probe, desktop, (x, y, w, h), "find Added", "top ", "a tap on the row opens its section",
              until_not=True)
    probe.wait_for("composing", "no", "the section comes to rest")
    find(probe, "Science", "the opened section is the one found")
    shot("search-opened")
    if probe.ask("find Search for any interest").startswith("top "):
        raise Failure("the search results still show over the opened section")
    log("the found section opened")


def back_to_contents(probe, desktop):
    """Escape, a layer at a time, until the contents show (their cover stories' tile, or on the
    phone their settings button, on whichever page they stand)."""
    for _ in range(5):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        if FORM[0] == "phone" and probe.await_answer("find Settings", "top ", 1) is not None:
            break
        desktop.key("Escape")
    else:
        raise Failure("Escape does not return to the contents")
    probe.wait_for("composing", "no", "the contents come to rest")


def accounts_sign_in_in_the_guide(probe, desktop, phone):
    """The guide's Accounts, then a service not signed in to: its form opens on the guide's stack."""
    back_to_contents(probe, desktop)
    probe.wait_for("composing", "no", "the contents come to rest")
    guide = find(probe, "Content Guide", "the contents offer the content guide")
    tap_until(probe, desktop, guide, "find Accounts", "top ",
              "the guide button opens the guide")
    probe.wait_for("composing", "no", "the guide comes to rest")
    accounts = find(probe, "Accounts", "the guide shows its accounts row")
    tap_until(probe, desktop, accounts, "find Tumblr", "top ", "the accounts row lists the services")
    probe.wait_for("composing", "no", "the accounts come to rest")
    shot("guide-accounts")
    tumblr = find(probe, "Tumblr", "the accounts offer Tumblr")
    form = "find Sign in with your Tumblr"
    tap_until(probe, desktop, tumblr, form, "top ", "Tumblr's row opens its sign-in form")
    probe.wait_for("composing", "no", "the sign-in form comes to rest")
    find(probe, "Username", "the sign-in form asks for the user name")
    shot("guide-sign-in")
    if phone:
        # On the phone's stack, where Escape goes back a screen as the back arrow does.
        for _ in range(3):
            desktop.key("Escape")
            if probe.await_answer(form, "top ", STEP_SECONDS / 4, until_not=True) is not None:
                break
        probe.wait_while(form, "top ", "Escape leaves the sign-in form")
    else:
        # Inside the guide: the form's back button names the guide it was pushed on.
        back = probe.await_answer("find Content Guide", "top ", 2)
        if back is None:
            raise Failure("the sign-in form shows without the guide's back button: it is not on the guide's stack")
        tap_until(probe, desktop, back[len("top "):].split(), form, "top ",
                  "the back button leaves the sign-in form", until_not=True)
    find(probe, "Tumblr", "back in the guide's accounts")
    log("a service's sign-in opened inside the guide and its back button returned to the accounts")


def twitter_lists_in_the_guide(probe, desktop):
    """Signed in to Twitter through its page (as tests/e2e/window_accounts.py signs in), its row in the
    guide's accounts opens its lists, fetched from the service, with a way to sign out."""
    accounts.SHOTS["display"], accounts.SHOTS["form"] = DISPLAY[0], FORM[0]
    back_to_contents(probe, desktop)
    accounts.guide_accounts(probe, desktop)
    twitter = find(probe, "Twitter", "the guide's accounts offer Twitter")
    # The sign-in opens inside the guide with Twitter's page, which a further click would allow.
    x, y = accounts.page_middle(probe)
    tap_until(probe, desktop, twitter, f"at {x} {y}", "web page", "Twitter's row opens its sign-in page")
    accounts.allow_on_the_page(probe, desktop, "Twitter")
    probe.wait_while("find Facebook", "top ", "signed in, the guide has given way to Twitter's stories")
    log("signed in to Twitter through its page")
    back_to_contents(probe, desktop)
    accounts.guide_accounts(probe, desktop)
    shot("guide-signed-in-accounts")
    twitter = find(probe, "Twitter", "the guide's accounts list the signed-in Twitter")
    tap_until(probe, desktop, twitter, "find Tech Reporters", "top ", "Twitter's row opens its lists")
    probe.wait_for("composing", "no", "Twitter's lists come to rest")
    for name in ("Close Friends", "Local News"):
        find(probe, name, f"Twitter's lists show {name}")
    shot("guide-twitter-lists")
    if FORM[0] == "phone":
        find(probe, "Sign Out", "Twitter's lists offer to sign out")
        log("the signed-in account's lists showed in the guide, with its Sign Out")
    else:
        # The tablet guide's stack shows no bar, so the lists' Sign Out has nowhere to stand.
        log("the signed-in account's lists showed in the guide")


def sign_in(probe, desktop, phone):
    """The settings' Sign In, as tests/e2e/window_settings.py signs in: the demo account."""
    settings.DISPLAY[0], settings.FORM[0], settings.PHONE[0] = DISPLAY[0], FORM[0], phone
    back_to_contents(probe, desktop)
    settings.open_settings(probe, desktop, phone)
    settings.sign_in(probe, desktop, None)
    settings.close_settings(probe, desktop)
    log("signed in to the demo account")


def story_sheet(probe, desktop, phone, question, what):
    """From the contents, the News section's first story opened and its More sheet shown, once the
    sheet answers `question`."""
    back_to_contents(probe, desktop)
    tile = None
    for _ in range(3):
        tile = probe.await_answer("find News", "top ", STEP_SECONDS / 8)
        if tile is not None:
            break
        # The tile stands on another of the contents' pages: turned up on the phone, left on the tablet.
        wx, wy, ww, wh = window_rect(probe)
        if phone:
            desktop.drag((wx + ww // 2, wy + wh * 80 // 100), (wx + ww // 2, wy + wh * 20 // 100))
        else:
            desktop.drag((wx + ww * 60 // 100, wy + wh // 2), (wx + ww * 10 // 100, wy + wh // 2))
        probe.wait_for("composing", "no", "the contents' next page comes to rest")
    tile = find(probe, "News", "the contents show the News tile")
    title = "School meals to use more food" if phone else "Flood defences at Brackwater"
    tap_until(probe, desktop, tile, f"find {title}", "top ", "the News tile opens the section")
    probe.wait_for("composing", "no", "the section comes to rest")
    story = find(probe, title, "the section shows its story")
    tap_until(probe, desktop, story, "find More", "top ", "the story opens with its More button")
    probe.wait_for("composing", "no", "the open story comes to rest")
    more = find(probe, "More", "the open story's More button")
    tap_until(probe, desktop, more, question, "top ", what)
    probe.wait_for("composing", "no", "the item sheet comes to rest")


def mail_to_a_friend_by_id(probe, desktop, phone, service_log):
    """A story's More, then Send to Friends: a friend whom the service knows only by id, picked from
    the type-ahead, is sent to as a person of the service (the service hears "uids")."""
    story_sheet(probe, desktop, phone, "find Send to friends", "More's sheet introduces Send to Friends")
    shot("item-sheet")
    # The introduction's arrow points down at the share row's first button, Send to Friends, which
    # stands under the introduction's foot.
    x, y, w, h = (int(v) for v in find(probe, "↓", "the introduction's arrow")[:4])
    seen = []
    button = None
    for below in range(y + h, y + h + 90, 4):
        answer = probe.ask(f"at {x + 20} {below}")
        seen.append(answer)
        if len(seen) > 3 and answer != seen[0] and "Label" not in answer:
            button = (x + 20, below + 16)
            break
    if button is None:
        raise Failure(f"no button under the introduction's arrow: {sorted(set(seen))}")
    tap_until(probe, desktop, (button[0] - 5, button[1] - 5, 10, 10), "find To:", "top ",
              "Send to Friends opens the mail screen")
    probe.wait_for("composing", "no", "the mail screen comes to rest")
    no_thanks = probe.await_answer("find No Thanks", "top ", 2)
    if no_thanks is not None:
        desktop.click(centre(no_thanks[len("top "):].split()))
        probe.wait_while("find No Thanks", "top ", "No Thanks closes the contacts question")
    to = find(probe, "Name or e-mail address", "the mail screen asks whom to send to")
    desktop.click(centre(to))
    desktop.type("Cy")
    friend = find(probe, "Cy Dunn", "the type-ahead offers the friend the service knows by id")
    probe.wait_for("composing", "no", "the type-ahead comes to rest")
    shot("mail-type-ahead")
    tap_until(probe, desktop, friend, "find Name or e-mail address", "top ", "the friend is taken as a recipient",
              until_not=True)
    shot("mail-addressed")
    send = find(probe, "Send", "the mail screen's Send button")
    tap_until(probe, desktop, send, "find To:", "top ", "Send sends the mail", until_not=True)
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        with open(service_log, errors="replace") as lines:
            sent = [line for line in lines if line.startswith("shareWithFriend ")]
        if sent:
            break
        probe.await_answer("composing", "no", 1)
    if not sent or "uids=103 " not in sent[-1]:
        raise Failure(f"the service did not hear of the friend by id: {sent}")
    log("the mail went to the friend known by id as a person of the service")


# The picture the photo library holds for a post to take, and the words written with it.
LIBRARY_PICTURE = "harbour.png"
POST_WORDS = "Seen from the harbour"


def picture_in_the_library(home):
    """A small picture in the reader's photo library, which is its home's Pictures folder."""
    width, height = 48, 32
    rows = b"".join(b"\x00" + b"".join(bytes((40 + 4 * x, 90 + 3 * y, 150)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    folder = os.path.join(home, "Pictures")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, LIBRARY_PICTURE), "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def service_heard(probe, service_log, prefix, what):
    """The service's last log line that starts with `prefix`, once it has one."""
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        with open(service_log, errors="replace") as lines:
            heard = [line.strip() for line in lines if line.startswith(prefix)]
        if heard:
            return heard[-1]
        probe.await_answer("composing", "no", 1)
    raise Failure(f"the service did not hear {what}")


def pick_from_the_library(probe, desktop, opener, what):
    """`opener` (named `what`) opens the photo library, whose one picture, tapped, goes into the
    post and takes the library away."""
    tap_until(probe, desktop, opener, f"find {LIBRARY_PICTURE}", "top ", f"{what} opens the library")
    probe.wait_for("composing", "no", "the library comes to rest")
    shot("compose-library")
    picture = find(probe, LIBRARY_PICTURE, "the library shows its picture")
    tap_until(probe, desktop, picture, f"find {LIBRARY_PICTURE}", "top ", "the picked picture leaves the library",
              until_not=True)
    probe.wait_for("composing", "no", "the photo comes to rest in the post")


def attach_on_the_tablet(probe, desktop):
    """The panel's clip opens the attachments chooser, whose Photo row opens the library in a
    popover of its own; the library's picture flies into the attachment place."""
    attach = find(probe, "Attach", "the panel offers to attach a photo")
    tap_until(probe, desktop, attach, "findexact Photo", "top ", "Attach offers the photo library")
    probe.wait_for("composing", "no", "the attachments chooser comes to rest")
    shot("compose-chooser")
    photo = probe.wait_for("findexact Photo", "top ", "the chooser's Photo row")
    pick_from_the_library(probe, desktop, photo, "the Photo row")
    probe.wait_while("find Add a photo", "top ", "the photo takes the attachment place")


def attach_on_the_phone(probe, desktop):
    """The screen's camera button, at its bottom left, offers an existing photo; the library comes
    over the screen and its picture goes back with the screen."""
    wx, wy, ww, wh = window_rect(probe)
    camera, seen = None, set()
    for y in range(wy + wh - 4, wy + wh - 80, -3):
        answer = probe.ask(f"at {wx + 14} {y}")
        seen.add(answer)
        # The button draws its camera as a picture of its own.
        if "Button" in answer or answer == "ImageView":
            camera = (wx + 14, y - 4)
            break
    if camera is None:
        raise Failure(f"the compose screen shows no camera button at its bottom left: {sorted(seen)}")
    tap_until(probe, desktop, (camera[0] - 3, camera[1] - 3, 6, 6), "find Choose Existing Photo", "top ",
              "the camera button offers an existing photo")
    probe.wait_for("composing", "no", "the photo sheet comes to rest")
    choose = find(probe, "Choose Existing Photo", "the sheet's Choose Existing Photo")
    pick_from_the_library(probe, desktop, choose, "Choose Existing Photo")


def compose_with_a_photo(probe, desktop, phone, service_log):
    """Signed in to Twitter, a story's More sheet shares it on Twitter in the compose panel (on the
    phone its screen); the person writes, attaches the library's picture and sends: the service
    receives the picture under the link it reserved and the post with the words and that link."""
    story_sheet(probe, desktop, phone, "findexact Twitter", "More's sheet offers to share on Twitter")
    twitter = probe.wait_for("findexact Twitter", "top ", "the sheet's Twitter button")
    opened = "find Close" if phone else "find Attach"
    tap_until(probe, desktop, twitter, opened, "top ", "Twitter's button opens the compose panel")
    probe.wait_for("composing", "no", "the compose panel comes to rest")
    shot("compose")
    desktop.type(" " + POST_WORDS)
    if phone:
        attach_on_the_phone(probe, desktop)
    else:
        attach_on_the_tablet(probe, desktop)
    shot("compose-photo")
    send = probe.wait_for("findexact Send", "top ", "the compose Send button")
    tap_until(probe, desktop, send, opened, "top ", "Send sends the post and the compose goes", until_not=True)
    # The picture goes up under its reserved link, then the post with the words and that link.
    picture = service_heard(probe, service_log, "imageURL ", "the picture")
    if "reserved=yes" not in picture or int(picture.split("bytes=")[1].split()[0]) <= 0:
        raise Failure(f"the picture did not reach the service under its reserved link: {picture}")
    post = service_heard(probe, service_log, "post ", "the post")
    if POST_WORDS not in post or "https://tsry.co/p" not in post:
        raise Failure(f"the post did not carry the words and the photo's link: {post}")
    log(f"a post with a photo from the library reached the service: {picture}; {post}")


def main(arguments):
    def prepare(run):
        DISPLAY[0], FORM[0] = run.display, run.form
        finished_home(run.home)
        picture_in_the_library(run.home)

    def walks(run):
        probe, desktop, phone = run.probe, run.desktop, run.phone
        search_and_follow(probe, desktop, phone)
        accounts_sign_in_in_the_guide(probe, desktop, phone)
        sign_in(probe, desktop, phone)
        mail_to_a_friend_by_id(probe, desktop, phone, run.service_log)
        twitter_lists_in_the_guide(probe, desktop)
        compose_with_a_photo(probe, desktop, phone, run.service_log)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-guide-", say=log, prepare=prepare, shot=shot)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
