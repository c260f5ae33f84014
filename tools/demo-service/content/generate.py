#!/usr/bin/env python3
"""Writes the demo service's sections (sections/*.json) from the word pools below.

Every text here was written for the demo: short invented articles, captions and comments about an
invented town and its people. The output is deterministic, so re-running it changes nothing unless
the pools change. Run from anywhere: python3 tools/demo-service/content/generate.py
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

PEOPLE = ["Mara Lindqvist", "Tomas Okafor", "Ines Carvalho", "Jun Watanabe", "Priya Raman",
          "Elliot Brandt", "Sofia Marchetti", "Kwame Mensah", "Hanna Virtanen", "Luis Ortega",
          "Ada Nwosu", "Felix Hartmann", "Yara Haddad", "Noel Fitzgerald", "Mei Chen"]
PLACES = ["Harrowgate", "the old harbour", "Westmere", "the river quarter", "Aldon Hill",
          "the northern valley", "Port Selby", "the market square", "Brackwater", "the east coast"]

SECTIONS = [
    {
        "key": "news", "title": "News", "description": "What happened today, and why it matters.",
        "headlines": [
            "Council approves the new footbridge over the river at {place}",
            "Night buses return to {place} after a two-year pause",
            "Library opening hours extended after a winter of record visits",
            "Flood defences at {place} pass their first real test",
            "A quiet vote reshapes how the town spends its parks budget",
            "School meals to use more food grown within fifty miles",
            "Volunteers count more than four hundred trees in {place}",
            "The old post office at {place} will become a community kitchen",
            "Cycle lanes on the high street are here to stay, says the mayor",
            "Residents of {place} win their fight over the closed ferry",
        ],
        "sentences": [
            "The decision came after three months of public meetings, some of them long and heated.",
            "{person}, who chaired the last of those meetings, said the result was closer than it looked.",
            "Work is expected to begin in the spring and to last about a year.",
            "Shop owners along the route have mostly welcomed the plan, although a few worry about deliveries.",
            "The cost will be shared between the town and a regional fund set up for exactly this kind of project.",
            "Opponents argued that the money would be better spent on repairing the roads that already exist.",
            "A survey of residents found that most of them had never been asked about the matter before.",
            "The council says it will publish the full figures online before the end of the month.",
            "Nobody expects the change to solve every problem, but many hope it is a start.",
            "Older residents remember a similar scheme in the seventies that was abandoned halfway.",
            "{person} said the town had learned from that failure and would not repeat it.",
            "A second vote on the details is planned for the autumn.",
        ],
        "statuses": [
            "Long queue outside the town hall this morning for the planning meeting. Standing room only.",
            "The new timetable is out. Check your route before Monday.",
            "Power is back across {place} after last night's storm. Thanks to the crews who worked through it.",
            "Reminder: the recycling collection moves to Thursdays from next week.",
        ],
    },
    {
        "key": "technology", "title": "Technology", "description": "Tools, gadgets and the people who build them.",
        "headlines": [
            "A repair café in {place} keeps three hundred laptops out of the bin",
            "Why the smallest phones are quietly coming back",
            "The open map project that charted every bench in {place}",
            "A week with a keyboard that has no letters printed on it",
            "Solar chargers tested on a rainy hillside: what actually worked",
            "The librarian teaching pensioners to build their own websites",
            "What a decade-old tablet can still do surprisingly well",
            "Inside the workshop that rebuilds old radios for schools",
            "Batteries that last a week: a realistic look at the claims",
            "How a volunteer team rebuilt the ferry booking system in a weekend",
        ],
        "sentences": [
            "The idea started as a joke between friends and turned into a small obsession.",
            "{person} keeps a notebook of every fault they have fixed, now running to four volumes.",
            "Most of the work needs nothing more than patience, a screwdriver and a good light.",
            "Manufacturers rarely make spare parts easy to find, so the group trades them among themselves.",
            "The software is free, and the instructions fit on a single sheet of paper.",
            "Testing took longer than expected because the weather refused to cooperate.",
            "The results were mixed, but the cheapest model held up better than anyone predicted.",
            "Several visitors came back the following week with a second broken device.",
            "{person} believes that understanding how a thing works is the best protection against waste.",
            "There is a waiting list now, and it grows a little every month.",
            "None of this is new technology; it is old technology used with care.",
            "The team plans to publish its notes so that other towns can do the same.",
        ],
        "statuses": [
            "Firmware update finally fixed the screen flicker. Three evenings of my life, well spent.",
            "Anyone in {place} have a spare charging cable for a very old camera? Asking for a museum.",
            "Today's repair café: eleven kettles, four lamps, one very stubborn toaster.",
            "Wrote my first program on a machine older than I am. It printed hello. I cheered.",
        ],
    },
    {
        "key": "science", "title": "Science", "description": "Discoveries large and small, explained plainly.",
        "headlines": [
            "Students track migrating swifts from the roof of the school at {place}",
            "A rare moss turns up in a car park, to the delight of botanists",
            "What the river's mud says about the last three centuries",
            "Amateur astronomers catch a comet that professionals missed",
            "The bees of {place} are doing better than anyone expected",
            "Measuring the tide with a stick, a camera and a lot of patience",
            "Why the lake at {place} glows faintly on summer nights",
            "A century of rainfall records, rescued from a damp cellar",
            "The quiet science of counting worms in a single field",
            "How a kitchen experiment became a published paper",
        ],
        "sentences": [
            "The measurements were made every morning at the same time for two full years.",
            "{person}, who led the project, admits that the early data were a mess.",
            "It was only when the numbers were plotted together that a pattern appeared.",
            "Other researchers have been cautious, pointing out that one site is not enough to be sure.",
            "The team has already started a second study in a different valley to check the result.",
            "Much of the equipment was borrowed, and some of it was built from scratch.",
            "Local schools helped with the counting, which turned out to be the hardest part.",
            "The finding fits neatly with work done elsewhere, which is reassuring.",
            "{person} hopes the records will still be kept long after the current team has moved on.",
            "Nobody was paid for their time, yet nobody missed a morning.",
            "The paper's most surprising chart shows how quickly things changed after the dam was removed.",
            "There are still more questions than answers, which is exactly how the researchers like it.",
        ],
        "statuses": [
            "Clear skies tonight over {place}. Telescope club meets at nine behind the sports hall.",
            "Forty-one swifts counted at dusk. Last year on this date we had twenty-six.",
            "The moss survey needs two more volunteers for Saturday. Bring a hand lens if you have one.",
            "Rain gauge overflowed again. Ordering a bigger one.",
        ],
    },
    {
        "key": "travel", "title": "Travel", "description": "Journeys near and far, taken slowly.",
        "headlines": [
            "Three days on foot along the coast path from {place}",
            "The slow train that still stops at every village",
            "A weekend in {place} on a very small budget",
            "Island hopping by ferry, with a bicycle and no plan",
            "Where to stay when the town is full for the festival",
            "The mountain hut that serves soup to anyone who makes it up",
            "Walking the old canal towpath from end to end",
            "A night market worth crossing the country for",
            "What to pack for a week of unpredictable weather",
            "The border crossing that feels like stepping back in time",
        ],
        "sentences": [
            "The path begins behind the church and climbs steeply for the first hour.",
            "After that the going is easy, with the sea on one side and fields on the other.",
            "{person} runs the only café for miles and opens it whenever walkers knock.",
            "The trains are slow, but nobody seems to mind; the views are the point.",
            "Booking ahead is wise in summer, when every room in the village is taken.",
            "Out of season the whole place belongs to the gulls and a handful of locals.",
            "Bring cash, because the card machine at the harbour works only on good days.",
            "The best meal of the trip was a bowl of fish stew eaten on a harbour wall.",
            "{person} suggests walking the route east to west so that the wind is at your back.",
            "Evenings are quiet, with little to do but watch the light fade over the water.",
            "On the last morning the mist lifted just long enough for one photograph.",
            "It is the kind of journey that stays with you long after the blisters have healed.",
        ],
        "statuses": [
            "Missed the last ferry from {place}. Found the friendliest guest house on the island instead.",
            "Day two on the coast path. Legs aching, spirits high.",
            "The slow train just waited five minutes for a farmer and his dog. No complaints from anyone.",
            "Tip: the sunrise from the harbour wall is worth the early alarm.",
        ],
    },
    {
        "key": "food", "title": "Food", "description": "Recipes, markets and the cooks behind them.",
        "headlines": [
            "The bakery in {place} that sells out by nine every morning",
            "A simple soup for the first cold evening of the year",
            "Why the market's cheese stall has a queue around the corner",
            "Pickling the summer glut: a beginner's afternoon",
            "The family restaurant that has served the same stew for forty years",
            "Bread with three ingredients and a great deal of patience",
            "Foraging for wild garlic along the river at {place}",
            "A cook's guide to using every part of the vegetable",
            "The tea room where the scones are still made by hand",
            "Street food in {place}: five stalls worth the wait",
        ],
        "sentences": [
            "The dough rests overnight in a cool room, and nothing about the process is hurried.",
            "{person} learned the recipe from a grandmother who never wrote anything down.",
            "Start by softening the onions slowly, for longer than seems reasonable.",
            "Add the stock a little at a time and taste as you go.",
            "The secret, if there is one, is good salt and not being afraid of it.",
            "Regulars arrive early, and some of them bring their own baskets.",
            "Prices have barely changed in a decade, which the owners say is a point of pride.",
            "A squeeze of lemon at the end lifts everything.",
            "{person} buys most of the vegetables from farms within a short drive.",
            "Leftovers, if there are any, taste even better the next day.",
            "The kitchen is tiny, and the cooks move around each other like dancers.",
            "Serve it with thick slices of bread and a good deal of butter.",
        ],
        "statuses": [
            "First rhubarb of the season at the {place} market. Crumble tonight.",
            "Sourdough attempt number six. It rose. I may have cried a little.",
            "The cheese stall has a new goat's cheese and it is very, very good.",
            "Soup weather has officially arrived.",
        ],
    },
    {
        "key": "photography", "title": "Photography", "description": "Pictures from readers and the stories behind them.",
        "headlines": [
            "Morning fog over {place}, photographed from the old tower",
            "A year of the same tree, one picture every week",
            "Portraits of the fishermen who still work the harbour",
            "Light and shadow on the streets of {place}",
            "The night sky over the valley, with a borrowed lens",
            "Old cameras, new film: a darkroom comes back to life",
            "Windows of {place}: a small project that grew",
            "Reflections after rain, in black and white",
            "The market at dawn, before the first customer arrives",
            "A photographer's walk along the empty beach in winter",
        ],
        "sentences": [
            "The picture was taken just after six, before the sun had burned the mist away.",
            "{person} waited nearly an hour for a single gull to cross the frame.",
            "Nothing was staged; the trick was simply to be there early and stay still.",
            "The camera is twenty years old and has been dropped more than once.",
            "Most of the frames from that morning were thrown away; this one survived.",
            "Black and white suited the subject, which had very little colour to begin with.",
            "The darkroom smells of vinegar and is warmer than anyone would like.",
            "{person} prints every picture at least twice before deciding it is finished.",
            "Shooting the same place over and over teaches you to see what changes.",
            "The light at this time of year is low and golden, and it does not last long.",
            "Several readers wrote in to say they recognised the street.",
            "The series will be shown in the library foyer for the whole of next month.",
        ],
        "statuses": [
            "Fog over {place} this morning. Went out with one roll of film and came back with none.",
            "New lens arrived. Everything is suddenly a portrait.",
            "Darkroom night. Fourteen prints, two keepers.",
            "That golden hour light on the harbour. No filter needed.",
        ],
    },
    {
        "key": "culture", "title": "Culture", "description": "Books, music, film and the arts in town.",
        "headlines": [
            "A theatre company performs in a laundrette in {place}",
            "The choir that meets in a bus depot every Tuesday",
            "A debut novel set in {place} finds a wide audience",
            "Street murals transform a grey underpass",
            "The cinema that shows one film a week, chosen by its audience",
            "A folk festival returns to the fields above {place}",
            "Inside the smallest museum in the county",
            "Poetry on the buses: lines from local writers",
            "The jazz trio that has played the same pub for thirty years",
            "A puppet show about the river, made by schoolchildren",
        ],
        "sentences": [
            "The audience sat on upturned crates, and nobody seemed to mind.",
            "{person} wrote the script over a single winter, mostly at the kitchen table.",
            "Tickets were free, but donations covered the costs twice over.",
            "The music is old, but the way they play it feels new every time.",
            "Critics have been kind, though the author says the praise still feels strange.",
            "Rehearsals happen wherever there is space, which is not often the same place twice.",
            "Half of the performers had never been on a stage before this year.",
            "The final scene drew a long silence, and then a standing ovation.",
            "{person} hopes the project will encourage others to use the spaces they already have.",
            "Posters for the next show are already going up around town.",
            "The collection fits in three rooms, each one crowded with stories.",
            "It is the kind of evening that reminds you why people gather at all.",
        ],
        "statuses": [
            "Sold out again at the little cinema in {place}. Bring a cushion next time.",
            "The choir's winter concert is on Sunday. Doors at six.",
            "Finished the novel in one sitting. Now I want to walk every street in it.",
            "New mural on the underpass. Go and see it before the light goes.",
        ],
    },
    {
        "key": "sport", "title": "Sport", "description": "Results, races and the joy of taking part.",
        "headlines": [
            "Amateur side from {place} reaches the county cup final",
            "The park run that now draws five hundred runners every Saturday",
            "Rowing club celebrates its hundredth year on the river",
            "A swimmer crosses the bay for charity in under three hours",
            "The netball team that started with four players and a borrowed ball",
            "Cycling the hill climb at {place}: a spectator's guide",
            "Veterans' football: still competitive, still muddy",
            "How a small gym became the heart of the estate",
            "The cricket match that lasted until the light gave out",
            "A walking race along the promenade at {place}",
        ],
        "sentences": [
            "The final whistle brought the whole crowd onto the pitch.",
            "{person} scored twice in the second half, the second from a tight angle.",
            "Training happens twice a week, whatever the weather.",
            "The club runs on volunteers, subscriptions and a great many cakes.",
            "Nobody expected the team to get this far, least of all the players.",
            "The course is flat for most of the way, then rises sharply at the end.",
            "Times have improved every season since the new coach arrived.",
            "{person} says the real prize is the friendships the sport has made.",
            "Spectators lined the route and cheered every runner, first to last.",
            "The boathouse needs a new roof, and the club is raising money for it.",
            "Injuries have been few, which the physio puts down to sensible warm-ups.",
            "Next season's fixtures will be announced at the end of the month.",
        ],
        "statuses": [
            "Park run personal best this morning. The hill at the end still hurts.",
            "County cup final on Saturday. The whole of {place} is wearing green.",
            "Rowing club open day on Sunday. Anyone can have a go.",
            "Lost four-nil. Still the best afternoon of the week.",
        ],
    },
    {
        "key": "garden", "title": "The Allotment Diaries", "description": "A reader's magazine about one small plot and what grows on it.",
        "magazine": True, "author": "Hanna Virtanen",
        "headlines": [
            "Planting garlic before the first frost at {place}",
            "The slugs have won this round, but not the season",
            "A raised bed made from old pallets",
            "What I learned from a failed crop of carrots",
            "Saving seeds from the best tomatoes",
            "The neighbour's advice that saved my beans",
            "Compost: a love story",
            "Winter jobs for a sleeping garden",
            "The first strawberries, eaten standing up",
            "A shed, a kettle and a view of the rain",
        ],
        "sentences": [
            "The plot is small, barely ten paces long, but it has taught me a great deal.",
            "{person} on the next plot has been growing leeks here for thirty years.",
            "I dig in the morning, before the wind picks up off the river.",
            "The soil was heavy clay when I started, and it is slowly getting better.",
            "Every failure has taught me more than the successes did.",
            "There is nothing quite like eating something you grew from a seed.",
            "The robins follow me along the bed, waiting for worms.",
            "I keep a diary of what I planted and when, though I am not always honest in it.",
            "{person} left a bag of seed potatoes on my bench with a note that said simply: try these.",
            "Some weeks the garden feels like work, and most weeks it feels like rest.",
            "The shed leaks in one corner, so that is where I keep the watering cans.",
            "Next year I will plant fewer courgettes. I say this every year.",
        ],
        "statuses": [
            "Frost on the cabbages this morning. They look like they are made of sugar.",
            "Harvested the last of the beans. The freezer is full.",
            "The first seedlings are up. Tiny, green and very determined.",
            "Rain all day. The garden is happy even if I am not.",
        ],
    },
    {
        "key": "design", "title": "Design", "description": "Buildings, objects and the thinking behind them.",
        "headlines": [
            "The bus shelter at {place} that people actually like",
            "A chair made from one sheet of plywood and no screws",
            "Why the new street signs are easier to read at night",
            "Inside the converted boathouse at {place}",
            "The print shop keeping hand-set type alive",
            "A kitchen designed around one very old table",
            "What the town's benches tell us about who they were made for",
            "Colour, light and a very small flat in {place}",
            "The potter who redesigned the humble mug",
            "How a school playground was planned by its pupils",
        ],
        "sentences": [
            "The brief was short: make something people would want to use every day.",
            "{person} spent a whole winter drawing versions of it before building a single one.",
            "Most of the materials came from within a few miles of the workshop.",
            "Good design, the studio likes to say, is mostly about leaving things out.",
            "The first prototype was too heavy, and the second fell apart in the rain.",
            "Visitors tend to notice the details only after they have used the thing for a while.",
            "Every corner was rounded after a child caught a sleeve on the original.",
            "The colours were chosen to age well rather than to look striking on the first day.",
            "{person} says the best compliment is when nobody notices the design at all.",
            "A second version is already planned, smaller and a little cheaper.",
            "The drawings are pinned to the wall of the studio for anyone to study.",
            "Nothing about it is new, but everything about it has been thought through.",
        ],
        "statuses": [
            "Finished sanding the last of the chairs. The workshop smells of pine.",
            "New sketchbook, first page. Always the hardest one.",
            "The light in {place} this afternoon makes every building look designed.",
            "Prototype number seven. This one might be the one.",
        ],
    },
]

COVER = {"key": "coverstories", "id": "auth/tessary/coverstories", "title": "Cover Stories",
         "description": "The best of every section, chosen for you."}
PICKS = {"key": "editorspicks", "id": "tessary/editors%2Fpicks", "title": "Editors' Picks",
         "description": "What our editors read this week"}
# A publishing partner's own section (the metered partner of the shipped service list): its header
# shows the partner's logotype. It is not among a new reader's sections; a story box at the end of
# Culture leads to it.
PARTNER = {"key": "partnerpicks", "id": "tessary/partner%2Fpicks", "title": "Partner Picks",
           "description": "Stories from a publishing partner, read on its own pages.", "partner": "nytimes"}

COMMENTS = [
    "I walked past there only yesterday and had no idea.",
    "Lovely piece. More of this, please.",
    "My grandfather used to tell me about this. Thank you for writing it down.",
    "I have been saying this for years.",
    "Beautiful picture. Where exactly was it taken?",
    "This made my morning.",
    "Not sure I agree, but it was well argued.",
    "Sharing this with my whole family.",
    "We tried it last weekend and it worked perfectly.",
    "Can anyone join, or is it members only?",
]

ALBUM_CAPTIONS = ["Early light", "Along the wall", "The turn of the path", "Looking back",
                  "Close up", "Late afternoon", "The last of the day"]


def section_id(key):
    # The service's topic identifiers, so that the reader's shipped first-launch sections find them.
    return "tessary/topic%2F" + key


def fill(text, rng):
    return text.replace("{place}", rng.choice(PLACES)).replace("{person}", rng.choice(PEOPLE))


def paragraphs(section, rng, count):
    # Sentences keep the order they were written in (openings first, closings last), so that an
    # article picked from the pool still reads from beginning to end.
    pool = section["sentences"]
    picked = sorted(rng.sample(range(len(pool)), min(len(pool), count * 3)))
    return [" ".join(fill(pool[i], rng) for i in picked[p * 3:p * 3 + 3]) for p in range(count)]


def comments(rng):
    return [{"author": rng.choice(PEOPLE), "text": c} for c in rng.sample(COMMENTS, rng.randint(0, 3))]


FOLLOW_UPS = ["one year on", "what readers told us", "the view from the other side",
              "the people behind it", "a second look", "in pictures", "what happens next"]


class Cycle:
    """Hands out a list's entries in a shuffled order, reshuffling after each round, so that the
    same entry never comes twice in a row within a round."""

    def __init__(self, entries, rng):
        self.entries, self.rng, self.queue, self.round = list(entries), rng, [], -1

    def next(self):
        if not self.queue:
            self.queue = self.entries[:]
            self.rng.shuffle(self.queue)
            self.round += 1
        return self.queue.pop(), self.round


def section_items(section, rng, count):
    items = []
    headlines = Cycle(section["headlines"], rng)
    statuses = Cycle(section["statuses"], rng)
    key = section["key"]
    kinds = (["post"] * 5 + ["status"] * 2 + ["image"] * 2 + ["album", "video", "audio", "section"])
    others = [s["key"] for s in SECTIONS if s["key"] != key]
    for n in range(count):
        kind = kinds[n % len(kinds)] if n > 0 else "post"
        author = section.get("author") or rng.choice(PEOPLE)
        item = {"id": "%s-%03d" % (key, n + 1), "kind": kind, "author": author,
                "dateCreated": 1765900000 - n * 5400, "likeCount": rng.randint(0, 120),
                "comments": comments(rng)}
        text, round_ = headlines.next()
        headline = fill(text, rng)
        if round_ > 0:
            # Later stories on the same subject follow it up.
            headline += ": " + FOLLOW_UPS[(round_ - 1 + n) % len(FOLLOW_UPS)]
        picture = {"photo": rng.random() < 0.5, "seed": rng.randint(0, 10 ** 6)}
        if kind == "post":
            paras = paragraphs(section, rng, rng.randint(3, 5))
            item.update({"title": headline, "excerpt": paras[0], "paragraphs": paras, "image": picture})
            if n < 4:
                item["topStory"] = True
        elif kind == "status":
            item.update({"text": fill(statuses.next()[0], rng)})
        elif kind == "image":
            item.update({"title": headline, "caption": fill(rng.choice(section["sentences"]), rng),
                         "image": picture})
        elif kind == "album":
            item.update({"title": headline, "pictures": [
                {"caption": c, "image": {"photo": rng.random() < 0.5, "seed": rng.randint(0, 10 ** 6)}}
                for c in rng.sample(ALBUM_CAPTIONS, 4)]})
        elif kind == "video":
            item.update({"title": headline, "caption": fill(rng.choice(section["sentences"]), rng),
                         "image": picture, "duration": rng.randint(60, 600)})
        elif kind == "audio":
            item.update({"title": "Listen: " + headline, "caption": fill(rng.choice(section["sentences"]), rng),
                         "duration": rng.randint(300, 2400), "image": picture})
        elif kind == "section":
            target = others[n % len(others)]
            item.update({"target": section_id(target),
                         "title": next(s["title"] for s in SECTIONS if s["key"] == target),
                         "caption": next(s["description"] for s in SECTIONS if s["key"] == target)})
        items.append(item)
    return items


def main():
    rng = random.Random(20261217)
    folder = os.path.join(HERE, "sections")
    os.makedirs(folder, exist_ok=True)
    written = []
    for section in SECTIONS:
        count = rng.randint(40, 80)
        out = {"id": section_id(section["key"]), "key": section["key"], "title": section["title"],
               "description": section["description"], "sidebar": True,
               "magazine": section.get("magazine", False),
               "items": section_items(section, rng, count)}
        written.append(out)
    # The cover stories: the lead posts of every section, then a franchise of one item from each.
    cover_items = []
    for out in written:
        for item in out["items"]:
            if item["kind"] == "post" and len([i for i in cover_items if i["id"].startswith(out["key"] + "-")]) < 5:
                copy = dict(item)
                copy.pop("topStory", None)
                cover_items.append(copy)
    franchise = {"id": "coverstories-franchise", "kind": "franchise", "author": "The Editors",
                 "dateCreated": 1765900000, "likeCount": 0, "comments": [],
                 "title": "One from every section this week", "members": [o["items"][0]["id"] for o in written]}
    cover = {"id": COVER["id"], "key": COVER["key"], "title": COVER["title"], "description": COVER["description"],
             "sidebar": False, "magazine": False, "items": [franchise] + cover_items}
    written.append(cover)
    # The editors' picks: the second and third posts of every section, the sections' own order.
    picks = []
    for out in written[:-1]:
        posts = [item for item in out["items"] if item["kind"] == "post"]
        for item in posts[1:3]:
            copy = dict(item)
            copy.pop("topStory", None)
            picks.append(copy)
    written.append({"id": PICKS["id"], "key": PICKS["key"], "title": PICKS["title"],
                    "description": PICKS["description"], "sidebar": False, "magazine": False, "items": picks})
    # The partner's section: the culture posts again, under the partner's own identifiers (taken
    # after everything else, so that the rest comes out as before).
    culture = next(o for o in written if o["key"] == "culture")
    partner_items = []
    for item in culture["items"]:
        if item["kind"] == "post":
            copy = dict(item, id=item["id"].replace("culture-", "partnerpicks-"))
            copy.pop("topStory", None)
            partner_items.append(copy)
    written.append({"id": PARTNER["id"], "key": PARTNER["key"], "title": PARTNER["title"],
                    "description": PARTNER["description"], "sidebar": False, "magazine": False,
                    "partner": PARTNER["partner"], "items": partner_items})
    last = culture["items"][-1]
    culture["items"].append({"id": "culture-%03d" % (len(culture["items"]) + 1), "kind": "section",
                             "author": last["author"], "dateCreated": last["dateCreated"] - 5400,
                             "likeCount": 0, "comments": [], "target": PARTNER["id"],
                             "title": PARTNER["title"], "caption": PARTNER["description"]})
    for out in written:
        name = out["key"] + ".json"
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            json.dump(out, f, indent=1, ensure_ascii=False)
            f.write("\n")
    write_service_sections()


# The sections of the outside services a person signs in to: what each service's own section
# shows once signed in. They are no topic of the service's: the guide, the sidebars and searches
# never list them. Drawn from a generator of their own, so that the topics come out as before.
SERVICE_SECTIONS = [
    {"key": "twitter", "id": "twitter", "title": "Twitter", "description": "The people you follow.",
     "statuses": [
         "Ferry's back on at {place} from Monday. About time! #harbour",
         "Morning swim at {place}, water a bracing eleven degrees. Worth it.",
         "Anyone else queueing for the new bakery on the high street? The line goes round the corner.",
         "Thread: what the council's parks vote means for {place}, in five short points. 1/5",
         "Our allotment's first tomatoes of the year. Small, odd-shaped, delicious. #garden",
         "Proud of everyone who ran the river ten today. See you at the finish line next year.",
         "Reading the library's new local history shelf. So much I never knew about {place}.",
         "Rain again. The umbrella count on my street is at an all-time high. #weather",
         "Just heard the night buses return to {place}. Good news for every late shift worker.",
         "Tonight's sky over {place} was something else. No filter needed.",
         "Two hours at the repair café and my old radio plays again. Thank you, volunteers!",
         "Lunch recommendation: the soup at the market square stall. Ask for extra bread.",
         "The footbridge plans are on display at the town hall until Friday. Go and have a look.",
         "First frost in the northern valley this morning. The fields look dusted with sugar.",
     ]},
]


def write_service_sections():
    rng = random.Random(20261228)
    folder = os.path.join(HERE, "services")
    os.makedirs(folder, exist_ok=True)
    for service in SERVICE_SECTIONS:
        items = []
        for n, text in enumerate(service["statuses"]):
            items.append({"id": "%s-%03d" % (service["key"], n + 1), "kind": "status",
                          "author": rng.choice(PEOPLE), "dateCreated": 1765900000 - n * 2700,
                          "likeCount": rng.randint(0, 40), "comments": comments(rng),
                          "text": fill(text, rng)})
        out = {"id": service["id"], "key": service["key"], "title": service["title"],
               "description": service["description"], "sidebar": False, "magazine": False,
               "items": items}
        with open(os.path.join(folder, service["key"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(out, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
