/*
 * Checks what the version one and version two factories put into the events they build, and how
 * the formatter turns such events into one-line breadcrumbs. Factory cases call a builder and look
 * at identifiers, data keys and value types, since a missing key and a false value mean different
 * things to a reader. Version two flip events also depend on the logger's state stash, so those
 * cases fill it before building. Breadcrumb texts are table driven: each row holds a function that
 * makes the event and the exact text expected for it.
 */
#include "UsageTestSupport.h"

#include "model/TSItem.h"
#include "model/TSSection.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageFormatter.h"

#include <gtest/gtest.h>

using namespace usagetest;
using platform::Value;

namespace {

class UsageFactoryTest : public UsageTest { };

Value data(const std::shared_ptr<TSUsageEventV1>& event, const char* key)
{
    return event->interactionDataValueForKey(QString::fromUtf8(key));
}

TEST_F(UsageFactoryTest, VersionOneBuildersFixTheirKindsValues)
{
    // A false flag leaves the key out, and a true one is written as the text "true", not as a
    // boolean. An empty list of sections likewise leaves no userFavorites key.
    EXPECT_FALSE(
        data(TSUsageFactoryV1::sectionLoadEventWithSectionIdentifier("s", false), "isLoadMore").isValid());
    EXPECT_EQ(data(TSUsageFactoryV1::sectionLoadEventWithSectionIdentifier("s", true), "isLoadMore"),
        Value("true"));
    EXPECT_FALSE(data(TSUsageFactoryV1::tocSectionsEventWithTOCSections({}), "userFavorites").isValid());

    // Counts are written as text, and a count of zero is still written as "0", unlike the false
    // flag above.
    const auto compose = TSUsageFactoryV1::composeEventOnServiceNamed("twitter", 140, 1, 0, nullptr);
    EXPECT_EQ(data(compose, "characterCount"), Value("140"));
    EXPECT_EQ(data(compose, "attachmentCount"), Value("1"));
    EXPECT_EQ(data(compose, "linkCount"), Value("0"));
    EXPECT_EQ(compose->hintIdentifier(), "compose");

    const auto card
        = TSUsageFactoryV1::socialCardItemViewEventForItem(nullptr, "fullscreen", nullptr, Value());
    EXPECT_EQ(card->debugIdentifier(), "socialCardItemView");
    EXPECT_EQ(data(card, "viewport"), Value("socialCardView"));

    // The hint is derived from the identifier: the space goes and the first letter becomes small,
    // so "Compose ViewShown" gives "composeViewShown". For "Audio ControlsUsed" the ending "Used"
    // moves to the front, giving "usedAudioControls". The unrelated identifier "other" gets no
    // hint.
    EXPECT_EQ(TSUsageFactoryV1::genericEventWithIdentifier("Compose ViewShown")->hintIdentifier(),
        "composeViewShown");
    EXPECT_EQ(TSUsageFactoryV1::genericEventWithIdentifier("Audio ControlsUsed")->hintIdentifier(),
        "usedAudioControls");
    EXPECT_TRUE(TSUsageFactoryV1::genericEventWithIdentifier("other")->hintIdentifier().isEmpty());

    // The prefix "hint-" is added by the builder, so callers pass the bare name. An empty name
    // gives null, which a caller must check before using the result.
    const auto hint = TSUsageFactoryV1::hintEventWithHintIdentifier("tap");
    EXPECT_EQ(hint->debugIdentifier(), "hint-tap");
    EXPECT_EQ(hint->hintIdentifier(), "hint-tap");
    EXPECT_EQ(data(hint, "id"), Value("hint-tap"));
    EXPECT_EQ(TSUsageFactoryV1::hintEventWithHintIdentifier(""), nullptr);

    EXPECT_TRUE(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier("", nullptr, nullptr).isEmpty());

    auto item = std::make_shared<TSItem>();
    item->setRemoteID("item-9");
    // A follow event leaves the content identifier empty although it is given an item; a like
    // event takes the item's remote id.
    const auto follow = TSUsageFactoryV1::followEventForItem(item, nullptr);
    EXPECT_TRUE(follow->contentIdentifier().isEmpty());
    EXPECT_EQ(TSUsageFactoryV1::likeEventForItem(item, nullptr)->contentIdentifier(), "item-9");
}

TEST_F(UsageFactoryTest, VersionTwoBuilders)
{
    LogRecorder log;
    // Here a failure is recorded as success = false, a real boolean, where the version one load
    // flag is left out when false.
    const auto coverExit = TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(false);
    EXPECT_EQ(coverExit->eventCategory(), 4u);
    EXPECT_EQ(coverExit->eventAction(), 5u);
    EXPECT_EQ(coverExit->debugIdentifier(), "firstLaunchCoverExit");
    EXPECT_EQ(coverExit->eventData().value("type"), Value("cover"));
    EXPECT_EQ(coverExit->eventData().value("success"), Value(false));
    EXPECT_TRUE(coverExit->shouldSendImmediately());

    // Sign-in carries the method but no "type" key, in contrast to the cover exit above.
    const auto signin = TSUsageFactoryV2::appSigninExitEventWithSuccess(true, "facebook");
    EXPECT_EQ(signin->eventCategory(), 5u);
    EXPECT_EQ(signin->eventAction(), 9u);
    EXPECT_FALSE(signin->eventData().contains("type"));
    EXPECT_EQ(signin->eventData().value("method"), Value("facebook"));

    // Identifiers spelt as they read.
    EXPECT_EQ(TSUsageFactoryV2::firstLaunchSignUpExitEventWithSuccess(true, "tessary")->debugIdentifier(),
        "firstLaunchSignUpExit");
    // The flip event belongs to a navigation that begins elsewhere; its origin is put in the stash
    // before the event is built.
    logger->setStateStashValue("itemFlipNavFrom", "layout");
    const auto flip = TSUsageFactoryV2::flipItemEventWithItem(nullptr, nullptr, nullptr);
    EXPECT_EQ(flip->debugIdentifier(), "itemFlip");
    EXPECT_FALSE(flip->shouldSendImmediately());

    // "friends" adds no type, while "private" is sent as "private_mag". The section is read when
    // the event is built, so each visibility needs a new event.
    auto magazine = TSSection::sectionWithIdentifier("mag", "Mag");
    magazine->setMagazineVisibility("friends");
    EXPECT_FALSE(TSUsageFactoryV2::magazineCreateEventForSection(magazine)->eventData().contains("type"));
    magazine->setMagazineVisibility("private");
    EXPECT_EQ(TSUsageFactoryV2::magazineCreateEventForSection(magazine)->eventData().value("type"),
        Value("private_mag"));

    const auto web = TSUsageFactoryV2::webItemViewedEventForURLString("https://example.com/a");
    EXPECT_EQ(web->eventCategory(), 2u);
    EXPECT_EQ(web->eventAction(), 6u);
    // Compares the whole dictionary, so an additional key would fail as well as a wrong value.
    EXPECT_EQ(web->eventData(),
        Value(Value::Dictionary { { "display_style", "link_webview" }, { "url", "https://example.com/a" } }));
}

TEST_F(UsageFactoryTest, TapFlipReadsWhereTheFlipStartedWithoutChangingIt)
{
    LogRecorder log;
    // With no origin stashed, the event is still made; it lacks nav_from, and the gap is logged
    // once.
    const auto unset = TSUsageFactoryV2::tapFlipEvent();
    EXPECT_EQ(log.count("nav_from value in stateStash is unset before magazine/tap_flip event"), 1);
    EXPECT_FALSE(unset->eventData().contains("nav_from"));

    environment->magazines = 3;
    logger->setStateStashValue("itemFlipNavFrom", "clipboard");
    const auto set = TSUsageFactoryV2::tapFlipEvent();
    EXPECT_EQ(set->eventData().value("nav_from"), Value("clipboard"));
    EXPECT_EQ(set->eventData().value("number_items"), Value(std::uint64_t(3)));
    // Building the event reads the stash without emptying it, so a later event of the same flip
    // still finds its origin.
    EXPECT_EQ(logger->stateStashValue("itemFlipNavFrom"), "clipboard");
}

// Holds a function instead of a finished event because the parameter table is set up before any
// fixture exists. Calling make() in the test body builds the event after the logger and
// environment are in place.
struct BreadcrumbCase {
    const char* name;
    std::function<std::shared_ptr<TSUsageEvent>()> make;
    const char* text;
};

class BreadcrumbTest : public UsageTest, public ::testing::WithParamInterface<BreadcrumbCase> { };

TEST_P(BreadcrumbTest, Text)
{
    const auto event = GetParam().make();
    EXPECT_EQ(TSUsageFormatter::humanReadableStringForUsageEvent(*event), QString::fromUtf8(GetParam().text));
}

std::shared_ptr<TSUsageEvent> sectionLoad()
{
    auto event = TSUsageFactoryV1::sectionLoadEventWithSectionIdentifier("abc", true);
    event->setInteractionDataValue(Value(20), "itemReceivedCount");
    event->setDuration(1.5);
    return event;
}

// Without an exit path and an exit section there would be no selection to describe. The redaction
// case reuses this event because its text contains both a query and a section id.
std::shared_ptr<TSUsageEvent> search()
{
    auto event = TSUsageFactoryV1::searchEventWithQuery("cats");
    event->setInteractionDataValue(Value("QS"), "exitPath");
    event->setInteractionDataValue(Value("sec1"), "exitSectionIdentifier");
    return event;
}

// An event without a text of its own does not always give an empty line: the version one "sms" row
// gets a fallback that names its id, while the version two magazine like and the bare base event
// give nothing. The last argument uses each row's name as the test name, so names must be unique
// and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(UsageFormatter, BreadcrumbTest,
    ::testing::Values(BreadcrumbCase { "stat", [] { return TSStatUsageEventV1::statEvent(); },
                          "Logging current stat event" },
        BreadcrumbCase { "sms", [] { return TSUsageFactoryV1::messageEventForItem(nullptr, nullptr); },
            "No human-readable description for event with id sms" },
        BreadcrumbCase {
            "sectionLoad", sectionLoad, "Loaded 20 more in section with id abc in 1.50 seconds" },
        BreadcrumbCase { "search", search,
            "Selected locally filtered search result section (query=\"cats\", section id=sec1)" },
        BreadcrumbCase {
            "magazineLike", [] { return TSUsageFactoryV2::magazineLikeEventForSection(nullptr); }, "" },
        BreadcrumbCase { "signUpExit",
            [] { return TSUsageFactoryV2::firstLaunchSignUpExitEventWithSuccess(true, "x"); },
            "Exited first launch sign up" },
        BreadcrumbCase { "neither", [] { return std::make_shared<TSUsageEvent>(); }, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageFactoryTest, BreadcrumbsSkipBookkeepingEventsAndRedactIdentifiers)
{
    // Statistics and error events are kept out of the breadcrumbs, while a search is let through.
    EXPECT_FALSE(TSUsageFormatter::shouldLogBreadcrumbForUsageEvent(*TSStatUsageEventV1::statEvent()));
    EXPECT_FALSE(TSUsageFormatter::shouldLogBreadcrumbForUsageEvent(
        *TSUsageFactoryV1::errorEventWithDescription("x")));
    EXPECT_TRUE(TSUsageFormatter::shouldLogBreadcrumbForUsageEvent(*search()));
    const QString redacted = TSUsageFormatter::humanReadableStringForUsageEvent(
        *search(), TSUsageFormatter::Redaction::Identifiers);
    EXPECT_FALSE(redacted.contains("cats"));
    EXPECT_FALSE(redacted.contains("sec1"));
    // Redaction removes the query and the section id but keeps the sentence, so the line still
    // tells what happened.
    EXPECT_TRUE(redacted.startsWith("Selected locally filtered search result section"));
}

} // namespace
