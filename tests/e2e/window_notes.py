#!/usr/bin/env python3
"""Banners, hints, ads and the first flip in a real window: the reader on a display of its own
(Xvfb), against the demo service on loopback, driven by mouse and key events (xdotool) and asked
what it shows through its window probe, as tests/e2e/window_walkthrough.py drives it. One person,
one home, three starts:

- the first start makes an account; a story comes in to the News section while the contents
  reload slowly and the person reads into the section past its first ad; the timeline's banner
  offers the new stories, its tap shows the new one on a section built again, and turning on
  places an ad again before the page the person had reached;
- the second start (on the phone with a link on the clipboard) shows no third-start hint; on the
  phone the banner that offers the link, tapped, shows the first magazine's introduction;
- the third start shows the service's hint for a third start on the contents, and a partner's
  section found in the search shows the partner's logotype in its header;
- no ad request the service saw carried an advertising identifier.

    window_notes.py READER DEMO_SERVICE [--tablet | --phone]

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

import window_walkthrough as walkthrough
from window_walkthrough import STEP_SECONDS, Failure, centre, tap_until

# The demo service's hint for a third start, and the ones it offers on a first.
THIRD_START_HINT = "Good to see you again"
FIRST_RUN_HINTS = ["demo-toc-refresh", "demo-flip-button", "demo-content-guide", "demo-audio-controls"]
# The buttons of the demo's ads: one of them shows on an ad's page.
AD_BUTTONS = ["Find a shop", "Watch the crossing", "Open the guide"]
# Parameters that would carry an advertising identifier.
AD_IDENTIFIERS = {"adid", "advertisingid", "idfa", "aaid", "gaid", "ifa"}
NEWS = "tessary/topic%2Fnews"
NEW_STORIES = "New stories. Tap to see them."
SLOW_SECONDS = 26


def log(message):
    print(f"window notes: {message}", flush=True)


def shot(name):
    """A picture of the screen, when TESSARY_WINDOW_SHOTS names a folder for them."""
    walkthrough.save_screen(DISPLAY[0], f"{FORM[0]}-notes-{name}")


DISPLAY = [None]
FORM = ["tablet"]


def window_of(probe):
    return tuple(int(v) for v in probe.wait_for("window", "", "the window's place")[:4])


def first_start(probe, desktop, phone):
    """The welcome cover turned, Next to the sign-up form, an account made, and the welcome put away."""
    wx, wy, ww, wh = window_of(probe)
    if phone:
        probe.wait_for("find Swipe up to get started", "top ", "the phone's welcome cover shows its hint")
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        probe.wait_for("find Keep flipping to continue", "top ", "the interests page asks to go on")
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    else:
        probe.wait_for("find Flip to get started", "top ", "the welcome cover shows its hint")
        desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
    nxt = probe.wait_for("find Next", "top ", "the last welcome page shows its Next button")
    tap_until(probe, desktop, nxt, "find Full Name", "top ", "Next leads to the sign-up form")
    walkthrough.sign_up(probe, desktop)
    (walkthrough.escape_welcome if phone else walkthrough.read_welcome)(probe, desktop)
    probe.wait_for("find Cover Stories", "top ", "the new account leads to the contents")
    log("made an account")


def ad_shown(probe):
    return any(probe.ask(f"find {button}").startswith("top ") for button in AD_BUTTONS)


def turn(probe, desktop, phone):
    """One page on: the key a person presses, once the window is at rest (a key that comes while a
    page still turns is not taken)."""
    probe.await_answer("composing", "no", STEP_SECONDS / 4)
    desktop.key("Down" if phone else "Right")
    probe.await_answer("composing", "yes", 1)
    probe.await_answer("composing", "no", STEP_SECONDS / 4)


def turns_to_an_ad(probe, desktop, phone, most, what):
    """Turns page after page until an ad's page shows; returns how many turns it took."""
    for turns in range(1, most + 1):
        turn(probe, desktop, phone)
        if ad_shown(probe):
            return turns
    raise Failure(f"{what}: no ad's page in {most} pages")


def post(service, path, form):
    request = urllib.request.Request(service + path, method="POST", data=urllib.parse.urlencode(form).encode())
    with urllib.request.urlopen(request) as answer:
        return json.loads(answer.read())


def contents_refresh(probe, desktop, phone):
    """The contents' Refresh button (on the phone lower down their page, a swipe up away)."""
    wx, wy, ww, wh = window_of(probe)
    for _ in range(3):
        refresh = probe.await_answer("find Refresh", "top ", STEP_SECONDS / 4)
        if refresh is not None:
            return refresh[len("top "):].split()
        desktop.drag((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
    raise Failure("the contents show no Refresh button")


def open_news(probe, desktop, phone):
    """The News tile (on the phone on a later page of the contents) opens the section."""
    wx, wy, ww, wh = window_of(probe)
    tile = None
    for i in range(6):
        tile = probe.await_answer("find News", "top ", 2)
        if tile is not None:
            break
        # Down the contents' pages, and back up once past their end.
        start, end = (wy + wh * 85 // 100, wy + wh * 15 // 100) if i < 3 else (wy + wh * 15 // 100, wy + wh * 85 // 100)
        desktop.drag((wx + ww // 2, start), (wx + ww // 2, end))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    if tile is None:
        raise Failure("the contents show no News tile")
    probe.wait_for("composing", "no", "the contents come to rest")
    tile = probe.wait_for("find News", "top ", "the contents show the News tile")
    tap_until(probe, desktop, tile, "find Cover Stories", "top ", "the News tile opens its section", until_not=True)
    probe.wait_for("composing", "no", "the News section comes to rest")


def feeds_settled(probe, service_log):
    """Waits until the service has answered no feed for a few seconds: the new account's sections
    load in batches, and a Refresh while one is on its way joins it instead of asking again."""
    def answered():
        with open(service_log, errors="replace") as lines:
            return sum(1 for line in lines if "/v1/users/updateFeed/" in line)
    count, since = answered(), time.monotonic()
    while time.monotonic() - since < 4:
        if time.monotonic() - since > STEP_SECONDS * 2:
            raise Failure("the service kept answering feeds")
        # Looked at again each time the reader is at rest, at most a second apart.
        probe.await_answer("composing", "no", 1)
        if answered() != count:
            count, since = answered(), time.monotonic()


def ads_again_after_a_rebuild(probe, desktop, phone, service, service_log):
    """A story comes in to News while the contents reload slowly; meanwhile the person reads into
    News past its first ad. The reload offers the new stories in a banner, whose tap builds the
    section again with the new story first; turning on, an ad comes again before the page the
    person had reached, as it does in a section never read."""
    refresh = contents_refresh(probe, desktop, phone)
    feeds_settled(probe, service_log)
    title = post(service, "/demo/addNewerStory", {"section": NEWS})["title"]
    probe.wait_for("composing", "no", "the contents come to rest")
    post(service, "/demo/slowNextFeed", {"seconds": str(SLOW_SECONDS), "section": "tessary/topic/news"})
    started = time.monotonic()
    desktop.click(centre(refresh))
    log("tapped the contents' Refresh; the service answers slowly")
    open_news(probe, desktop, phone)
    first = turns_to_an_ad(probe, desktop, phone, 8, "reading into News")
    shot("first-ad")
    # Two pages past the ad: the furthest page read.
    for _ in range(2):
        turn(probe, desktop, phone)
    furthest = first + 2
    log(f"the first ad came after {first} pages; read on to page {furthest + 1} "
        f"({time.monotonic() - started:.0f} s after the Refresh)")
    if probe.ask(f"find {NEW_STORIES}").startswith("top ") and time.monotonic() - started < SLOW_SECONDS - 2:
        raise Failure("the banner came before the slow reload answered")
    # The reload answers once the service's delay is over: waited for in steps the probe allows.
    banner = None
    while banner is None and time.monotonic() - started < SLOW_SECONDS + STEP_SECONDS:
        banner = probe.await_answer(f"find {NEW_STORIES}", "top ", STEP_SECONDS / 2)
    if banner is None:
        raise Failure("the reload that came meanwhile offers no banner with the new stories "
                      f"('{probe.ask(f'find {NEW_STORIES}')}', the new story '{probe.ask(f'find {title}')}')")
    probe.wait_for("composing", "no", "the banner comes to rest")
    shot("new-stories-banner")
    tap_until(probe, desktop, banner[len("top "):].split(), f"find {title}", "top ",
              "a tap on the banner shows the new story")
    log("the new-stories banner showed the story that came in")
    again = turns_to_an_ad(probe, desktop, phone, furthest - 1, "after the section was built again")
    shot("ad-again")
    log(f"after the section was built again an ad came after {again} pages (the person had read {furthest + 1})")
    # Escape goes back to the contents' page of the News tile.
    for _ in range(4):
        desktop.key("Escape")
        if probe.await_answer("find News", "top ", STEP_SECONDS / 4) is not None:
            break
    probe.wait_for("find News", "top ", "Escape returns to the contents")


def contents_after_start(probe, desktop, phone):
    """The contents: the phone opens on them, the tablet's cover (whose pictures keep moving) turns
    to them with a swipe."""
    if phone:
        probe.wait_for("find Cover Stories", "top ", "the phone starts on the contents")
        return
    wx, wy, ww, wh = window_of(probe)
    for _ in range(4):
        if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
            return
        desktop.drag((wx + ww * 85 // 100, wy + wh // 2), (wx + ww * 15 // 100, wy + wh // 2))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
    probe.wait_for("find Cover Stories", "top ", "a swipe turns the cover to the contents")


def contents_hint(probe, desktop, phone, seconds):
    """The answer for the third start's hint over the cover stories' tile, once the contents' page
    lands (the phone, which opens on its contents, has a page turned there and back)."""
    contents_after_start(probe, desktop, phone)
    if phone:
        wx, wy, ww, wh = window_of(probe)
        up = ((wx + ww // 2, wy + wh * 85 // 100), (wx + ww // 2, wy + wh * 15 // 100))
        probe.await_answer("composing", "no", STEP_SECONDS / 4)
        desktop.drag(*up)
        probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4, until_not=True)
        # A drag that lands while the turn still settles is taken for a tap: drag again until the
        # first page is back.
        for _ in range(4):
            probe.await_answer("composing", "no", STEP_SECONDS / 4)
            desktop.drag(*up[::-1])
            if probe.await_answer("find Cover Stories", "top ", STEP_SECONDS / 4) is not None:
                break
        probe.wait_for("find Cover Stories", "top ", "the contents' first page comes back")
    return probe.await_answer(f"find {THIRD_START_HINT}", "top ", seconds)


def no_third_start_hint(probe, desktop, phone):
    if contents_hint(probe, desktop, phone, 4) is not None:
        raise Failure("the hint for a third start shows on the second")
    log("the second start shows no third-start hint")


def phone_pasteboard_banner(probe, desktop):
    """The link on the clipboard is offered in a banner; its tap brings, for a person without a
    magazine yet, the first magazine's introduction, on screen."""
    banner = probe.wait_for("find Flip the link you copied", "top ", "the copied link is offered in a banner")
    probe.await_answer("composing", "no", 1)
    shot("pasteboard-banner")
    tap_until(probe, desktop, banner[:4], "find Your first magazine", "top ",
              "a tap on the banner brings the first magazine's introduction")
    box = probe.wait_for("find Your first magazine", "top ", "the introduction shows")
    probe.wait_for("composing", "no", "the introduction comes to rest")
    shot("first-flip-lightbox")
    wx, wy, ww, wh = window_of(probe)
    x, y, w, h = (int(v) for v in box[:4])
    if not (wx <= x and x + w <= wx + ww and wy <= y and y + h <= wy + wh):
        raise Failure(f"the introduction lies outside the window ({box[:4]} in {(wx, wy, ww, wh)})")
    log("the pasteboard banner's tap showed the first magazine's introduction")
    for _ in range(3):
        desktop.key("Escape")
        if probe.await_answer("find Your first magazine", "top ", STEP_SECONDS / 4, until_not=True) is not None:
            break
    probe.wait_while("find Your first magazine", "top ", "Escape closes the introduction")


def third_start_hint(probe, desktop, phone):
    if contents_hint(probe, desktop, phone, STEP_SECONDS) is None:
        raise Failure(f"the third start shows no hint '{THIRD_START_HINT}' on the contents")
    shot("third-start-hint")
    log("the third start showed the service's hint for it")


PARTNER = "Partner Picks"


def partner_logotype(probe, desktop, phone):
    """A publishing partner's section, found by its name in the search (the tablet's section page
    has a search button; the phone's is at the top of the content guide): its header shows the
    partner's logotype where a section's title stands."""
    open_news(probe, desktop, phone)
    if phone:
        guide = probe.wait_for("find Content Guide", "top ", "the timeline offers the content guide")
        tap_until(probe, desktop, guide, "find Your Tessary", "top ", "the menu button opens the content guide")
        probe.wait_for("composing", "no", "the content guide comes to rest")
        # The search box lies between the guide's title and its first row.
        title = probe.wait_for("find Content Guide", "top ", "the guide shows its title")
        row = probe.wait_for("find Your Tessary", "top ", "the guide shows its rows")
        box = (centre(title)[0], (centre(title)[1] + int(row[1])) // 2)
        desktop.click(box)
    else:
        search = probe.wait_for("find Search", "top ", "the section page offers its search")
        tap_until(probe, desktop, search, "find Search", "top ", "the search box opens over the page", until_not=True)
    probe.wait_for("composing", "no", "the search box comes to rest")
    desktop.type("Partner")
    row = probe.wait_for(f"find {PARTNER}", "top ", "the search offers the partner's section")
    probe.wait_for("composing", "no", "the search's results come to rest")
    row = probe.wait_for(f"find {PARTNER}", "top ", "the search offers the partner's section")
    first = "Street murals transform a grey underpass"
    tap_until(probe, desktop, row, f"find {first}", "top ", "the partner's section opens on its first story")
    probe.wait_for("composing", "no", "the partner's section comes to rest")
    # The header's title button keeps the section's name for a screen reader; what is drawn there
    # is the partner's logotype, a picture.
    title = probe.wait_for(f"find {PARTNER}", "top ", "the partner's section has its title in the header")
    x, y = centre(title)
    drawn = probe.ask(f"at {x} {y}")
    shot("partner-logotype")
    if "Image" not in drawn:
        raise Failure(f"the partner's section header shows {drawn} where its logotype should be")
    log("the partner's section shows the partner's logotype in its header")


def ad_requests(service_log):
    """The ad requests the demo service logged: each one's parameter names."""
    queries = []
    with open(service_log, errors="replace") as lines:
        for line in lines:
            words = line.split()
            if len(words) >= 2 and words[0] == "GET" and words[1].startswith("/v1/ads/query"):
                query = urllib.parse.urlsplit(words[1]).query
                queries.append([name for name, _ in urllib.parse.parse_qsl(query, keep_blank_values=True)])
    return queries


def no_ad_identifier(service_log):
    queries = ad_requests(service_log)
    if not queries:
        raise Failure("the service saw no ad request")
    for names in queries:
        carried = [name for name in names if name.lower() in AD_IDENTIFIERS]
        if carried:
            raise Failure(f"an ad request carried an advertising identifier ({', '.join(carried)}): {names}")
    log(f"{len(queries)} ad requests, none with an advertising identifier (they carried {sorted(set(sum(queries, [])))})")


def main(arguments):
    def prepare(run):
        DISPLAY[0], FORM[0] = run.display, run.form
        # The person has seen the first-run hints already: a hint shown within the last half
        # minute holds back the next, and three starts come closer together than a person's.
        walkthrough.home_with_defaults(run.home, {"TSExcludedHintIDs": FIRST_RUN_HINTS})

    def walks(run):
        desktop, phone, url = run.desktop, run.phone, run.url
        reader, probe = run.start_reader("probe-1")
        first_start(probe, desktop, phone)
        ads_again_after_a_rebuild(probe, desktop, phone, url, run.service_log)
        run.stop_reader()

        clip = phone and shutil.which("xclip")
        if clip:
            run.clipboard(url + "/a-link-to-flip")
        reader, probe = run.start_reader("probe-2")
        if clip:
            phone_pasteboard_banner(probe, desktop)
        no_third_start_hint(probe, desktop, phone)
        run.stop_reader()

        reader, probe = run.start_reader("probe-3")
        third_start_hint(probe, desktop, phone)
        partner_logotype(probe, desktop, phone)
        run.stop_reader()
        no_ad_identifier(run.service_log)

    return walkthrough.run_walk(arguments, __doc__, walks, "tessary-notes-", say=log, prepare=prepare, shot=shot,
                                start_reader=False)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
