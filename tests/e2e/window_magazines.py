#!/usr/bin/env python3
"""A person's magazines in a real window: the reader on a display of its own (Xvfb), against the
demo service on loopback, driven by mouse and key events (xdotool) and asked what it shows through
its window probe, as tests/e2e/window_walkthrough.py drives it. The person has an account on the
service and signs in from the settings; then:

- the first flip makes their first magazine in the first-flip lightbox, and the flip sheet's Create
  New Magazine makes a second one, which the sheet then flips into, never offering the guide's
  public magazine (both forms);
- on the tablet, the guide lists both; the new magazine opens on its cover, with the story flipped
  into it; a long press on its cover shows the magazine's actions; the cover's Invite says there is no mail account here; another reader accepts an
  invitation to contribute, and the cover's byline names them and opens the list of who makes the
  magazine: the owner's row and the contributor's, each under its heading; the cover's Edit renames
  the magazine and deletes the other one, once the person said yes; a status update's social card
  shows the writer's popover, whose Follow follows the writer on the service, after which the card
  no longer offers a Follow of its own;
- on the phone, the second flip's toast links the new magazine, which opens on its cover: its
  byline lists the contributor the same way, its Edit renames it on the service; the content
  guide's own profile opens the list of the person's magazines, where a drag of a row's reorder
  control moves one above the other, in the list, the profile and on the service; the cover's Edit
  then deletes it;
  then a story's writer, tapped by their picture, opens their profile, whose Follow follows them.

    window_magazines.py READER DEMO_SERVICE [--tablet | --phone]

Exits 0 when every step saw what it should, 1 when one did not (its log says which and shows the
reader's log), and 77 (skipped) when Xvfb or xdotool is missing.
"""

import json
import os
import plistlib
import shutil
import subprocess
import sys
import time
import urllib.parse
import urllib.request

import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

PERSON = {"email": "cam@example.org", "password": "a-secret", "realName": "Cam Example"}
CONTRIBUTOR = {"email": "dee@example.org", "password": "b-secret", "realName": "Dee Contributor"}
FIRST = "Harbour Notes"
SECOND = "Tide Tables"
RENAMED = "Tide Times"
# The guide's public magazine belongs to the demo service's own account, never to a new person.
PUBLIC_MAGAZINE = "The Allotment Diaries"

DISPLAY = [None]
FORM = ["tablet"]


def log(message):
    print(f"window magazines: {message}", flush=True)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    walkthrough.save_screen(DISPLAY[0], f"{FORM[0]}-{name}")


def find(probe, text, what):
    return probe.wait_for(f"find {text}", "top ", what)


def find_exact(probe, text, what):
    """A view whose whole text is `text`: a button among longer texts that contain its word."""
    return probe.wait_for(f"findexact {text}", "top ", what)


class Service:
    """The demo service as other people and the walk itself reach it: over its HTTP interface."""

    def __init__(self, url):
        self.url = url

    def post(self, path, fields):
        data = urllib.parse.urlencode(fields).encode()
        with urllib.request.urlopen(self.url + path, data, timeout=10) as answer:
            return json.loads(answer.read().decode().splitlines()[0])

    def get(self, path, fields):
        with urllib.request.urlopen(f"{self.url}{path}?{urllib.parse.urlencode(fields)}", timeout=10) as answer:
            return json.loads(answer.read().decode().splitlines()[0])

    def create_account(self, person):
        """A person who has read before: an account whose contents are the sections every new
        reader starts with (an account made here, with no reader behind it, has no contents yet)."""
        record = self.post("/v1/tessary/create/0", person)
        if not record.get("success") or not record.get("userid"):
            raise Failure(f"the demo service made no account for {person['email']}: {record}")
        user = int(record["userid"])
        start = self.get("/v1/tessary/userInfo/999999", {})["userInfo"]["states"][0]["data"]
        pushed = self.post(f"/v1/social/putStates/{user}", {"state": json.dumps({"type": "user", "data": start})})
        if not pushed.get("states", [{}])[0].get("success"):
            raise Failure(f"the demo service kept no contents for {person['email']}: {pushed}")
        return user

    def magazines(self, user):
        return [magazine.get("title") for magazine in self.get(f"/v1/curator/magazines/{user}", {})["magazines"]]


def home_signed_out(home):
    """A reader whose first launch is behind it, signed in to nothing yet."""
    walkthrough.home_with_defaults(home, {"userFinishedFirstLaunchSetup": True}, plistlib.FMT_XML)


def window_of(probe):
    return tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])


def sign_in(probe, desktop, phone):
    """The settings' Sign In row, the person's user name and password typed with Tab between them
    and Return to send; the settings close over the person's contents."""
    wx, wy, ww, wh = window_of(probe)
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
    tap_until(probe, desktop, gear[len("top "):].split(), "find Sign In", "top ", "the gear opens the settings")
    probe.wait_for("composing", "no", "the settings come to rest")
    tap_until(probe, desktop, find(probe, "Sign In", "the settings offer to sign in"), "find Username", "top ",
              "Sign In opens the sign-in form")
    probe.wait_for("composing", "no", "the sign-in form comes to rest")
    name = PERSON["email"].split("@")[0]
    for _ in range(3):
        desktop.click(centre(find(probe, "Username", "the sign-in form's user name row")))
        desktop.type(name)
        if probe.await_answer(f"find {name}", "top ", STEP_SECONDS / 4) is not None:
            break
    desktop.key("Tab")
    desktop.type(PERSON["password"])
    desktop.key("Return")
    probe.wait_while("find Username", "top ", "the form goes once signed in")
    probe.wait_for("composing", "no", "the contents come to rest after signing in")
    log("signed in")


def name_in_form(probe, desktop, title):
    """The create-magazine form: the title typed into its first field, then Create."""
    probe.wait_for("composing", "no", "the create-magazine form comes to rest")
    head = [int(v) for v in find(probe, "Create Magazine", "the form shows its heading")[:4]]
    # The title field lies under the form's bar; its placeholder is drawn, not a view of its own.
    for _ in range(3):
        desktop.click((head[0] + head[2] // 2, head[1] + head[3] + 50))
        desktop.type(title)
        if probe.await_answer(f"find {title}", "top ", STEP_SECONDS / 4) is not None:
            break
    find(probe, title, "the title field shows what was typed")
    tap_until(probe, desktop, find_exact(probe, "Create", "the form offers Create"), "find Create Magazine",
              "top ", "Create makes the magazine", until_not=True)


def flipped_into(probe, title):
    find(probe, f"Flipped into {title}", f"the flip into {title} is confirmed")
    probe.wait_while("find Flipped into", "top ", "the confirmation goes by itself")


def open_from_toast(probe, desktop, title):
    """The flip's toast names the magazine flipped into as a link, which opens it on its cover (with
    the Invite button only its owner has)."""
    find(probe, f"Flipped into {title}", f"the flip into {title} is confirmed")
    # The toast bounces in: its place is read once it stands still.
    probe.wait_for("composing", "no", "the toast comes to rest")
    toast = [int(v) for v in find(probe, f"Flipped into {title}", f"the flip into {title} is confirmed")[:4]]
    shot("flip-toast")
    # The magazine's name ends the toast's one line of text.
    desktop.click((toast[0] + toast[2] * 3 // 4, toast[1] + toast[3] // 2))
    probe.wait_for("find Invite", "top ", f"the toast's link opens {title} on its cover")
    probe.wait_for("composing", "no", "the magazine's cover comes to rest")
    shot("magazine-cover")


def story_flip_button(probe, desktop, phone):
    """A story's flip button: on the tablet the News page's, named Flip; on the phone the one at the
    right end of the Editors' Picks timeline's first story's bar, beside its writer and date."""
    if not phone:
        tap_until(probe, desktop, find(probe, "News", "the contents show the News tile"),
                  "find Flood defences at Brackwater", "top ", "the News tile opens its section")
        probe.wait_for("composing", "no", "the News page comes to rest")
        return find_exact(probe, "Flip", "the page shows a story's flip button")
    if probe.await_answer("find Editors' Picks", "top ", 2) is None:
        # The contents keep the page they were on (through a sign-in or an edit); the tile is on
        # their first page.
        desktop.key("Home")
        probe.await_answer("composing", "no", STEP_SECONDS / 2)
    tap_until(probe, desktop, find(probe, "Editors' Picks", "the contents show the Editors' Picks tile"),
              "find Council approves the new footbridge", "top ", "the tile opens the Editors' Picks timeline")
    probe.wait_for("composing", "no", "the timeline comes to rest")
    wx, wy, ww, wh = window_of(probe)
    date = [int(v) for v in find(probe, "Dec 16, 2025", "the story's bar shows its date")[:4]]
    return (wx + ww - 32, date[1] + date[3], 24, 24)


def make_magazines(probe, desktop, service, user, phone, before_add=None):
    """A story flipped by a person with no magazine yet: the first-flip lightbox, Next, the form;
    flipped again, the flip sheet lists the magazine and offers Create New Magazine, whose form makes
    the second magazine, chosen in the sheet and flipped into with Add."""
    flip = story_flip_button(probe, desktop, phone)
    tap_until(probe, desktop, flip, "find Your first magazine", "top ", "the flip button opens the lightbox", tries=3)
    probe.wait_for("composing", "no", "the lightbox comes to rest")
    tap_until(probe, desktop, find(probe, "Next", "the lightbox offers Next"), "find Create Magazine", "top ",
              "Next turns the lightbox to the form")
    name_in_form(probe, desktop, FIRST)
    flipped_into(probe, FIRST)
    log(f"the first flip made {FIRST} and flipped the story into it")
    shot("first-magazine")

    tap_until(probe, desktop, flip, "find Create New", "top ", "the flip button opens the flip sheet", tries=3)
    find(probe, FIRST, "the flip sheet lists the first magazine")
    probe.wait_for("composing", "no", "the flip sheet comes to rest")
    tap_until(probe, desktop, find(probe, "Create New", "the sheet offers a new magazine"), "find Create Magazine",
              "top ", "Create New Magazine turns the sheet to the form")
    name_in_form(probe, desktop, SECOND)
    find(probe, SECOND, "the sheet lists the new magazine")
    # Only the person's own magazines are offered: the guide's public one is not theirs to flip into.
    if probe.ask(f"find {PUBLIC_MAGAZINE}").startswith("top "):
        raise Failure(f"the flip sheet offers {PUBLIC_MAGAZINE}, a magazine that is not the person's")
    probe.wait_for("composing", "no", "the flip sheet comes to rest again")
    shot("flip-sheet")
    if before_add:
        before_add()
    tap_until(probe, desktop, find_exact(probe, "Add", "the sheet offers Add"), "find Flipped into", "top ",
              "Add flips the story into the chosen magazine")
    if phone:
        open_from_toast(probe, desktop, SECOND)
    else:
        flipped_into(probe, SECOND)
    if service.magazines(user) != [SECOND, FIRST]:
        raise Failure(f"the service keeps the magazines {service.magazines(user)}, not [{SECOND}, {FIRST}]")
    log(f"the flip sheet made {SECOND} and flipped the story into it")


def cover_actions(probe, desktop):
    """A long press on the open magazine's cover shows the magazine's actions; Escape closes them."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        desktop.run("mousemove", str(wx + ww // 2), str(wy + wh // 2), "mousedown", "1", "sleep", "1.2",
                    "mouseup", "1")
        if probe.await_answer("find Edit Magazine", "top ", STEP_SECONDS / 4) is not None:
            break
    for action in ("Flip into Magazine", "Copy Link", "Edit Magazine", "Delete Magazine"):
        find(probe, action, f"the cover's long press offers {action}")
    shot("cover-actions")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Edit Magazine", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Edit Magazine", "top ", "Escape closes the cover's actions")
    probe.wait_for("composing", "no", "the cover comes to rest")
    log("a long press on the magazine's cover showed its actions")


def open_guide(probe, desktop):
    """The tablet's guide, behind the button at the top right of a section page."""
    wx, wy, ww, wh = window_of(probe)
    tap_until(probe, desktop, (wx + ww - 46, wy + 10, 32, 32), "find My Magazines", "top ",
              "the page's guide button opens the guide")


def open_magazine(probe, desktop, title):
    """The guide's My Magazines tile of the magazine opens it on its cover, whose Invite button only
    its owner has."""
    open_guide(probe, desktop)
    tap_until(probe, desktop, find(probe, title, f"the guide lists {title}"), "find Invite", "top ",
              f"the tile opens {title} on its cover")


def rename(probe, desktop, service, user):
    """The cover's Edit button offers Edit Magazine, whose form holds the name; cleared, typed anew
    and sent with Done, the cover and the service both carry the new name."""
    tap_until(probe, desktop, find_exact(probe, "Edit", "the cover offers Edit"), "find Edit Magazine", "top ",
              "the cover's Edit offers to edit the magazine")
    # The cover's picture keeps moving under the sheets: they are tapped again until they answer.
    tap_until(probe, desktop, find(probe, "Edit Magazine", "the options offer Edit Magazine"), "findexact Done",
              "top ", "Edit Magazine opens the form")
    field = [int(v) for v in find(probe, SECOND, "the form holds the magazine's name")[:4]]
    # The field's clear button stands at its right end; the field keeps the caret for the new name.
    for _ in range(3):
        desktop.click((field[0] + field[2] - 12, field[1] + field[3] // 2))
        if probe.await_answer(f"find {SECOND}", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    desktop.type(RENAMED)
    find(probe, RENAMED, "the title field shows the new name")
    shot("edit-form")
    tap_until(probe, desktop, find_exact(probe, "Done", "the form offers Done"), "find Edit Magazine", "top ",
              "Done sends the form", until_not=True)
    # The tablet shows the new name at once; the phone's cover keeps the name it was drawn with
    # until the magazine loads again.
    if FORM[0] != "phone":
        find(probe, RENAMED, "the cover shows the new name")
    walkthrough.wait_until(probe, lambda: RENAMED in service.magazines(user),
                           f"the service keeps the magazines {service.magazines(user)}, without {RENAMED}", 5)
    log(f"renamed {SECOND} to {RENAMED}")


def rows_top_down(probe, titles):
    """The titles as the list shows them, from the top."""
    return sorted(titles, key=lambda title: int(find(probe, title, f"the list shows {title}")[1]))


def phone_reorder_magazines(probe, desktop, service, user):
    """The content guide's own profile lists the person's magazines; its Edit Magazines opens their list,
    whose Edit shows each row's reorder control. The lower magazine's control, dragged above the
    other row, moves it there: the list and the service both keep the new order, also once the list
    is done with, and the profile's panel shows it; the moved-past magazine's cover there opens it on
    its cover again."""
    wx, wy, ww, wh = window_of(probe)
    tap_until(probe, desktop, (wx + ww - 32, wy + 8, 24, 24), "find Your Tessary", "top ",
              "the menu button opens the content guide")
    probe.wait_for("composing", "no", "the content guide comes to rest")
    tap_until(probe, desktop, find(probe, "Your Tessary", "the guide offers the person's own profile"),
              "find Edit Magazines", "top ", "the guide's first row shows the profile with its magazines")
    probe.wait_for("composing", "no", "the profile comes to rest")
    tap_until(probe, desktop, find(probe, "Edit Magazines", "the profile offers Edit Magazines"), "findexact Edit",
              "top ", "Edit Magazines opens the list of magazines")
    probe.wait_for("composing", "no", "the list comes to rest")
    titles = [RENAMED, FIRST]
    if rows_top_down(probe, titles) != titles:
        raise Failure(f"the list shows {rows_top_down(probe, titles)}, not the service's order {titles}")
    tap_until(probe, desktop, find_exact(probe, "Edit", "the list offers Edit"), "findexact Done", "top ",
              "Edit turns the list to editing")
    probe.wait_for("composing", "no", "the list comes to rest in editing")
    shot("magazines-editing")
    upper = [int(v) for v in find(probe, RENAMED, "the list shows the upper magazine")[:4]]
    lower = [int(v) for v in find(probe, FIRST, "the list shows the lower magazine")[:4]]
    # The reorder control stands at the row's right end; the row goes where the pointer lets it go.
    handle = (wx + ww - 19, lower[1] + lower[3] // 2)
    desktop.drag(handle, (handle[0], upper[1] - upper[3] // 2), steps=16)
    probe.wait_for("composing", "no", "the list comes to rest after the move")
    shot("magazines-moved")
    walkthrough.wait_until(probe, lambda: service.magazines(user) == [FIRST, RENAMED],
                           f"the service keeps the magazines {service.magazines(user)}, not [{FIRST}, {RENAMED}]", 5)
    if rows_top_down(probe, titles) != [FIRST, RENAMED]:
        raise Failure(f"the list shows {rows_top_down(probe, titles)} after the move")
    tap_until(probe, desktop, find_exact(probe, "Done", "the list offers Done"), "findexact Edit", "top ",
              "Done ends editing")
    probe.wait_for("composing", "no", "the list comes to rest after editing")
    if rows_top_down(probe, titles) != [FIRST, RENAMED]:
        raise Failure(f"the list shows {rows_top_down(probe, titles)} once done")
    # Back on the profile, its magazines panel shows them in the new order, side by side.
    desktop.key("Escape")
    probe.wait_for("find Edit Magazines", "top ", "Escape goes back to the profile")
    probe.wait_for("composing", "no", "the profile comes to rest")
    shot("profile-magazines")
    left, right = (int(find(probe, title, f"the panel shows {title}")[0]) for title in (FIRST, RENAMED))
    if not left < right:
        raise Failure(f"the profile's panel shows {RENAMED} before {FIRST}")
    tap_until(probe, desktop, find(probe, RENAMED, "the panel shows the magazine"), "find Invite", "top ",
              f"the panel's cover opens {RENAMED} on its cover")
    probe.wait_for("composing", "no", "the magazine's cover comes to rest")
    log(f"moved {FIRST} above {RENAMED}, in the list, the profile's panel and on the service")


def invite_accepted(service, user, contributor, title):
    """The invited reader, elsewhere, accepts the invitation to contribute on the service."""
    target = next(m["magazineTarget"] for m in service.get(f"/v1/curator/magazines/{user}", {})["magazines"]
                  if m["title"] == title)
    answer = service.post(f"/v1/curator/acceptContributorInvite/{contributor}",
                          {"inviteToken": "from-the-mail", "target": target})
    if not answer.get("success"):
        raise Failure(f"the service refused the invitation: {answer}")


def contributors(probe, desktop):
    """The cover's Invite, on a desktop without a mail account, says so; the cover's byline names
    the contributor, and its tap lists the owner's row and the contributor's, each under its
    heading."""
    tap_until(probe, desktop, find_exact(probe, "Invite", "the cover offers Invite"), "find No Mail Account",
              "top ", "Invite asks for a mail account")
    desktop.key("Return")
    probe.wait_while("find No Mail Account", "top ", "Return answers the alert")
    byline = find(probe, CONTRIBUTOR["realName"], "the cover's byline names the contributor")
    shot("cover-byline")
    tap_until(probe, desktop, byline, "find 1 Contributors", "top ", "the byline opens the contributor list")
    owner = find(probe, PERSON["realName"], "the list has the owner's row")
    made = find(probe, CONTRIBUTOR["realName"], "the list has the contributor's row")
    heads = [find(probe, head, f"the list's {head} heading") for head in ("OWNER", "CONTRIBUTORS")]
    if not int(heads[0][1]) < int(owner[1]) < int(heads[1][1]) < int(made[1]):
        raise Failure(f"the rows are not under their headings: {heads}, owner {owner}, contributor {made}")
    shot("contributors")
    tap_until(probe, desktop, find_exact(probe, "Close", "the list offers Close"), "find 1 Contributors", "top ",
              "Close closes the contributor list", until_not=True)
    log("the contributor list shows the owner's row and the invited contributor's")


def delete(probe, desktop, service, user, title):
    """The cover's Edit offers Delete Magazine, which asks first; Delete removes it from the guide
    and from the service."""
    probe.wait_for("composing", "no", "the cover comes to rest")
    tap_until(probe, desktop, find_exact(probe, "Edit", "the cover offers Edit"), "find Delete Magazine", "top ",
              "the cover's Edit offers to delete the magazine")
    tap_until(probe, desktop, find(probe, "Delete Magazine", "the options offer Delete Magazine"),
              "find Delete Magazine?", "top ", "Delete Magazine asks first")
    shot("delete-question")
    tap_until(probe, desktop, find_exact(probe, "Delete", "the question offers Delete"), "find Delete Magazine?",
              "top ", "Delete answers the question", until_not=True)
    walkthrough.wait_until(probe, lambda: title not in service.magazines(user),
                           f"the service still keeps {title}", 5)
    if FORM[0] == "phone":
        probe.wait_while("find Invite", "top ", "the deleted magazine's cover goes")
    else:
        open_guide(probe, desktop)
        if probe.await_answer(f"find {title}", "top ", 3, until_not=True) is None:
            raise Failure(f"the guide still lists {title} once it was deleted")
    log(f"deleted {title}")


def follow_from_popover(probe, desktop, service_log):
    """A status update's avatar on the News page shows its social card; the card's person button
    shows the writer's popover, whose Follow asks first and then follows the writer on the
    service."""
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 8) is not None:
            break
        desktop.key("Escape")
    tap_until(probe, desktop, find(probe, "News", "the contents show the News tile"),
              "find Elliot Brandt", "top ", "the News tile opens its section")
    name = [int(v) for v in find(probe, "Elliot Brandt", "the page shows the writer's update")[:4]]
    tap_until(probe, desktop, (name[0] - 30, name[1], 20, name[3] + 8), "find Type your reply", "top ",
              "the writer's avatar shows the social card")
    probe.wait_for("composing", "no", "the social card comes to rest")
    follow = [int(v) for v in find_exact(probe, "Follow", "the card offers to follow")[:4]]
    # The person button stands right of the card's Follow.
    tap_until(probe, desktop, (follow[0] + follow[2] + 16, follow[1] - 4, 32, follow[3] + 8), "find Show Profile",
              "top ", "the card's person button shows the writer's popover")
    probe.wait_for("composing", "no", "the popover comes to rest")
    shot("author-popover")
    # The popover lies over the card: its Follow row is the front-most Follow.
    tap_until(probe, desktop, find_exact(probe, "Follow", "the popover offers to follow"), "find Follow elliotbrandt",
              "top ", "the popover's Follow asks first")
    tap_until(probe, desktop, find_exact(probe, "Follow", "the question offers Follow"),
              "find Following elliotbrandt", "top ", "Follow follows the writer")
    with open(service_log) as lines:
        if not any("/v1/social/follow/" in line and "-> 200" in line for line in lines):
            raise Failure("the service heard no follow")
    log("followed the writer from the popover")


def card_follow_goes(probe):
    """After the popover's follow went through, the social card still open below offers no Follow of
    its own for the writer the person now follows."""
    walkthrough.wait_until(probe, lambda: probe.await_answer("findexact Follow", "top ", 0.25) is None,
                           "the card still offers to follow the writer just followed", 10)
    probe.wait_for("find Type your reply", "top ", "the social card stays open")
    shot("card-after-follow")
    log("the card no longer offers to follow the writer")


def follow_from_profile(probe, desktop, service_log):
    """On the phone a story's writer, tapped by their picture in the story's bar, opens their
    profile, whose Follow adds it to the person's contents; the button turns to Unfollow and the
    service hears of it."""
    date = [int(v) for v in find(probe, "Dec 16, 2025", "the story's bar shows its date")[:4]]
    with open(service_log) as lines:
        before = sum("/v1/curator/addedMagazine/" in line for line in lines)
    tap_until(probe, desktop, (date[0] - 50, date[1], 32, 32), "find Nothing here yet", "top ",
              "the writer's picture opens their profile")
    probe.wait_for("composing", "no", "the profile comes to rest")
    tap_until(probe, desktop, find_exact(probe, "Follow", "the profile offers Follow"), "findexact Unfollow", "top ",
              "Follow follows the writer")
    shot("followed")
    def follows():
        with open(service_log) as lines:
            return sum("/v1/curator/addedMagazine/" in line for line in lines)

    walkthrough.wait_until(probe, lambda: follows() > before, "the service heard of no follow", 10)
    log("followed the writer from their profile")


def main(arguments):
    def prepare(run):
        DISPLAY[0], FORM[0] = run.display, run.form
        run.service = Service(run.url)
        run.user = run.service.create_account(PERSON)
        run.contributor = run.service.create_account(CONTRIBUTOR)
        home_signed_out(run.home)

    def walks(run):
        probe, desktop, phone = run.probe, run.desktop, run.phone
        service, user, contributor = run.service, run.user, run.contributor
        sign_in(probe, desktop, phone)
        if phone:
            # The phone opens the new magazine from its flip's toast: the invitation is accepted
            # before, so that the cover names the contributor.
            make_magazines(probe, desktop, service, user, phone,
                           lambda: invite_accepted(service, user, contributor, SECOND))
            find(probe, "Council approves the new footbridge", "the new magazine opens with the story flipped into it")
            contributors(probe, desktop)
            rename(probe, desktop, service, user)
            phone_reorder_magazines(probe, desktop, service, user)
            delete(probe, desktop, service, user, RENAMED)
            # The deleted magazine's screen goes back to the contents, whose Editors' Picks leads
            # to a story's writer.
            probe.wait_for("composing", "no", "the contents come to rest")
            story_flip_button(probe, desktop, phone)
            follow_from_profile(probe, desktop, run.service_log)
            return
        make_magazines(probe, desktop, service, user, phone)
        invite_accepted(service, user, contributor, SECOND)
        open_magazine(probe, desktop, SECOND)
        find(probe, "Flood defences at Brackwater", "the new magazine opens with the story flipped into it")
        shot("magazine-cover")
        # Nothing on a magazine's cover moves by itself: the window stops drawing.
        probe.wait_for("composing", "no", "the window rests on the magazine's cover")
        cover_actions(probe, desktop)
        contributors(probe, desktop)
        rename(probe, desktop, service, user)
        open_magazine(probe, desktop, FIRST)
        delete(probe, desktop, service, user, FIRST)
        follow_from_popover(probe, desktop, run.service_log)
        card_follow_goes(probe)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-magazines-", say=log, prepare=prepare, shot=shot)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
