/*
 * Lays out the primary-source card for made-up status updates and checks its measured heights,
 * frames, hit testing and buttons. Most cards come from the fixture's show, which sets the flags,
 * sizes the view by its own sizeThatFits and lays it out, so the tests read finished frames. Cases
 * that differ by a flag or a service run as rows of a local struct, and SCOPED_TRACE names the row
 * in a failure. The last two tests reach the card from outside: one posts a follow through the
 * shared notification center, the other has a TSCommentsView make the card through an installed
 * source.
 */
#include "PhoneViewTest.h"

#include "foundation/TSPreferences.h"
#include "items/TSNanoPrimarySourceView.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "social/TSCommentsView.h"
#include "social/TSNanoCommentsSource.h"
#include "ui/TSButton.h"
#include "user/TSSocialController.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// Has to run to more than 80 points high at the content width of the 320-point comments test; a
// shorter text would fail there even with nothing cut off.
const QString kPrimarySourceLongText = QStringLiteral(
    "The council met late into the night to settle the new bridge's route, and by morning the plan "
    "that had divided the town for a year was agreed. Work starts in spring; the ferry keeps running "
    "until the first cars cross, and the old quay becomes a market. Residents on both banks said the "
    "decision was overdue, though some warned that the cost estimates had already grown twice and "
    "could grow again before the first pile is driven into the riverbed.");

// The service goes into the remote ID, the service name and the link, so "twitter" gives
// "s-twitter" and "twitter/ana". The author's own identifier stays "ana" for any service, which is
// why the follow test has to tell people apart by service as well as by ID.
std::shared_ptr<TSStatusUpdate> primarySourceStatus(const QString& service, const QString& text)
{
    auto status = std::make_shared<TSStatusUpdate>();
    status->setRemoteID(QStringLiteral("s-") + service);
    status->setServiceName(service);
    status->setText(text);
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("ana"));
    author->setDisplayName(QStringLiteral("Ana Ferreira"));
    status->setAuthor(author);
    // The person is given twice, as the author and as a link of the author type. Both carry the
    // same display name, but the link's identifier has the service in front.
    auto link = std::make_shared<TSSectionLink>();
    link->setType(kTSSectionLinkTypeAuthor);
    link->setIdentifier(service + QStringLiteral("/ana"));
    link->setDisplayName(QStringLiteral("Ana Ferreira"));
    link->setServiceName(service);
    status->setSectionLinks({ link });
    status->setCanShareLink(true);
    status->setSourceURLString(QStringLiteral("https://news.example/bridge"));
    return status;
}

// gtest makes a new fixture object for each test, so a feed changed in one test does not reach the
// next.
class NanoPrimarySourceViewTest : public timelinetest::PhoneViewTest {
protected:
    void SetUp() override
    {
        // This override hides the base's SetUp, which would not run without the call.
        PhoneViewTest::SetUp();
        feed = std::make_shared<TSFeed>(QStringLiteral("news"));
        feed->setSection(TSSection::sectionWithIdentifier("news", "News"));
    }
    // As the comments above an item show it.
    std::shared_ptr<TSNanoPrimarySourceView> show(
        const std::shared_ptr<TSItem>& item, float width, bool buttons = true, float maxHeight = 1000)
    {
        auto view = std::make_shared<TSNanoPrimarySourceView>();
        view->setBackgroundColor(platform::Color::white(1, 1));
        view->setFeed(feed);
        view->setItem(item);
        view->setDisplayDividerView(true);
        view->setDisplayVisibilityLabel(true);
        view->setShowFullSourceText(true);
        view->setDisplayDateLabel(true);
        view->setShowsPrimarySourceMiniSocialButtons(buttons);
        // This is the owner's limit on the text height. The default of 1000 leaves the long text
        // room; with 0 the limit would come from the full-text flag instead.
        view->setMaxAllowedHeight(maxHeight);
        // Comes after the setters because the height is worked out from the item and the flags.
        // Just the width is given; the 0 for the height is a placeholder, and the view answers
        // with the height it needs.
        view->setFrame(platform::Rect(platform::Point(), view->sizeThatFits(platform::Size(width, 0))));
        // Runs the layout now instead of in a later pass, so callers can read the subviews' frames
        // as soon as they have the card.
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<TSFeed> feed;
};

} // namespace

// A positive maximum height wins, then the full-text flag gives 240, and with neither the limit is
// 80. The rows trace this: 1000 with full text measures up to 1000, 0 with full text up to 240,
// and 0 without it up to 80.
TEST_F(NanoPrimarySourceViewTest, TheTextIsMeasuredUpToTheOwnersLimitAndSitsOnePointBelowTheName)
{
    auto status = primarySourceStatus(QStringLiteral("twitter"), kPrimarySourceLongText);
    struct Row {
        const char* name;
        float maxHeight;
        bool full;
        float limit;
    };
    for (const Row& row : { Row { "the owner's limit", 1000, true, 1000 }, Row { "full text", 0, true, 240 },
             Row { "neither", 0, false, 80 } }) {
        SCOPED_TRACE(row.name);
        auto view = std::make_shared<TSNanoPrimarySourceView>();
        view->setFeed(feed);
        view->setItem(status);
        view->setMaxAllowedHeight(row.maxHeight);
        view->setShowFullSourceText(row.full);
        const float height = view->statusUpdateTextHeightForWidth(120);
        // The expected height is measured from the view's own attributed string at the same width
        // and limit, so the check holds no fixed height that would break when a font changes.
        const float measured = TSLabel::sizeWithAttributedString(
            view->authorTextAttributedString().get(), platform::Size(120, row.limit))
                                   .height;
        // The extra point is the gap between the name and the text, which the frame check below
        // sees again. That is why the bound is the limit plus one: with a limit of 80 the result
        // may reach 81.
        EXPECT_FLOAT_EQ(height, measured + 1);
        EXPECT_LE(height, row.limit + 1);
    }
    auto view = show(status, 320);
    ASSERT_TRUE(view->authorNameLabel() && view->authorTextLabel());
    EXPECT_FLOAT_EQ(view->authorTextLabel()->frame().origin.y, view->authorNameLabel()->frame().maxY() + 1);
    // The sum is 54: the content starts 12 points in, the avatar takes 34, and 8 remain between
    // the avatar and the text.
    EXPECT_EQ(view->authorTextLabel()->frame().origin.x, 12 + 34 + 8) << "beside the 34-point avatar";
}

// A post with no text, shown without avatar and name, must collapse to height 0. On a card with
// content, pointInside accepts the avatar but refuses the blank space beside the text.
TEST_F(NanoPrimarySourceViewTest, NothingToShowMeasuresNothingAndEmptyPartsLetTouchesThrough)
{
    auto post = std::make_shared<TSPost>();
    auto view = std::make_shared<TSNanoPrimarySourceView>();
    view->setDisplayAuthorImage(false);
    view->setDisplayAuthorName(false);
    view->setItem(post);
    EXPECT_EQ(view->sizeThatFits(platform::Size(320, 0)).height, 0);

    // Made without the buttons, because the more button ends at 320 - 12 = 308 and a touch at x
    // 300 might land on it instead of on blank space.
    auto shown = show(primarySourceStatus(QStringLiteral("twitter"), QStringLiteral("Short.")), 320, false);
    EXPECT_FALSE(shown->pointInside(platform::Point(300, 30), nullptr)) << "right of the short text";
    // The touch point is taken from the laid-out avatar, five points in from its corner, so it
    // follows the avatar if the insets change.
    const platform::Point avatar = shown->authorImageView()->frame().origin;
    EXPECT_TRUE(shown->pointInside(platform::Point(avatar.x + 5, avatar.y + 5), nullptr));
}

// Pick and more are expected for all three services, while follow depends on the service of the
// author: "twitter" and "tessary" offer it, "social" does not.
TEST_F(NanoPrimarySourceViewTest, TheButtonsFollowTheOwnersFlagsAndTheAuthorsService)
{
    struct Row {
        const char* name;
        QString service;
        bool follow;
    };
    for (const Row& row : { Row { "a tweet", QStringLiteral("twitter"), true },
             Row { "the own service", QStringLiteral("tessary"), true },
             Row { "another service", QStringLiteral("social"), false } }) {
        SCOPED_TRACE(row.name);
        auto view = show(primarySourceStatus(row.service, QStringLiteral("A bridge at last.")), 320);
        EXPECT_EQ(view->shouldShowFollowButton(), row.follow);
        ASSERT_TRUE(view->pickButton() && view->moreButton());
        // Being 12 above the content and at -2 puts the content's top at 10 here, not at the 15
        // expected inside the comments. The button's frame therefore starts above the card's own
        // bounds.
        EXPECT_FLOAT_EQ(view->pickButton()->frame().origin.y, -2) << "12 above the content's top";
        EXPECT_FLOAT_EQ(view->moreButton()->frame().maxX(), 320 - 12);
        if (row.follow) {
            ASSERT_TRUE(view->followButton());
            // The buttons are placed from the right: more ends at 308, and follow ends 20 points
            // before more begins. Moving or widening more shifts follow with it.
            EXPECT_FLOAT_EQ(view->followButton()->frame().maxX(), view->moreButton()->frame().origin.x - 20);
            // Follow has to clear the text vertically, since its place near the right edge could
            // otherwise overlap a long line.
            EXPECT_GE(view->followButton()->frame().origin.y, view->authorTextLabel()->frame().maxY());
        }
        if (row.service == QLatin1String("twitter"))
            testsupport::renderForLooking(*view, QStringLiteral("primary-source-320"));
    }
    // The service here is one that offers a follow, so the missing buttons are due to the owner's
    // flag alone.
    auto plain = show(
        primarySourceStatus(QStringLiteral("twitter"), QStringLiteral("A bridge at last.")), 375, false);
    EXPECT_FALSE(plain->pickButton() || plain->moreButton() || plain->followButton());
    auto full = show(primarySourceStatus(QStringLiteral("twitter"), kPrimarySourceLongText), 375);
    testsupport::renderForLooking(*full, QStringLiteral("primary-source-long-375"));
}

// Once the service took a follow of the card's author (from the author popover or anywhere else),
// the card's own Follow has nothing left to offer and goes; a follow of someone else leaves it.
TEST_F(NanoPrimarySourceViewTest, AFollowOfTheAuthorTheServiceTookTakesAwayTheFollowButton)
{
    // Makes the item a follow notification carries. The rows below leave the username empty, so
    // the card has to recognise its author by service and identifier.
    const auto followed = [](const QString& service, const QString& id, const QString& username) {
        auto item = std::make_shared<TSStatusUpdate>();
        item->setServiceName(service);
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(id);
        author->setUsername(username);
        item->setAuthor(author);
        return item;
    };
    struct Row {
        const char* name;
        std::shared_ptr<TSItem> item;
        bool stays;
    };
    // Of these rows just the first matches the card's author on both service and identifier. The
    // third shares the identifier "ana" but not the service, and the last checks that a
    // notification without an item changes nothing.
    const Row rows[] = {
        { "the author", followed(QStringLiteral("twitter"), QStringLiteral("ana"), QString()), false },
        { "someone else", followed(QStringLiteral("twitter"), QStringLiteral("bo"), QString()), true },
        { "the same id on another service",
            followed(QStringLiteral("social"), QStringLiteral("ana"), QString()), true },
        { "no item", nullptr, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new card for each row, because the first row hides the follow button and a shared card
        // would carry that into the rows after it.
        auto view
            = show(primarySourceStatus(QStringLiteral("twitter"), QStringLiteral("A bridge at last.")), 320);
        ASSERT_TRUE(view->followButton() && !view->followButton()->isHidden());
        // The item travels under the followed-item key as a plain platform object. Casting an
        // empty shared_ptr gives an empty one, so the last row goes through the same code with a
        // null.
        platform::NotificationCenter::defaultCenter().post(
            kTSSocialControllerDidFollowAuthorOfItemNotification, {},
            platform::Value::Dictionary {
                { kTSSocialControllerFollowedItemKey,
                    platform::Value(std::static_pointer_cast<platform::Object>(row.item)) } }
                .build());
        // A change that waits for the next layout pass has to land before the buttons are read.
        view->layoutIfNeeded();
        EXPECT_EQ(view->shouldShowFollowButton(), row.stays);
        // The card hides the button and keeps the object, so the pointer can still be followed
        // here. On a card shown without buttons the pointer itself is null.
        EXPECT_EQ(!view->followButton()->isHidden(), row.stays);
        EXPECT_TRUE(view->moreButton() && !view->moreButton()->isHidden())
            << "the author's other actions stay";
    }
}

TEST_F(NanoPrimarySourceViewTest, AboveAnItemsCommentsItShowsWithTheCommentsInsetsAndButtons)
{
    // The comments view gets its primary source from a maker, which has to be in place before the
    // view makes one.
    TSNanoCommentsSource::install();
    struct Row {
        const char* name;
        bool buttons;
        bool hidePick;
    };
    for (const Row& row : { Row { "the card's default", false, false },
             Row { "buttons without a pick", true, true }, Row { "buttons", true, false } }) {
        SCOPED_TRACE(row.name);
        auto comments = std::make_shared<TSCommentsView>();
        comments->setFrame(platform::Rect(0, 0, 320, 480));
        comments->setBackgroundColor(platform::Color::white(0.97f, 1));
        comments->setShowsPrimarySourceMiniSocialButtons(row.buttons);
        comments->setHidePrimarySourcePickButton(row.hidePick);
        comments->setNanoShowSourceItemInline(true);
        const auto status = primarySourceStatus(QStringLiteral("twitter"), kPrimarySourceLongText);
        comments->setFeed(feed);
        comments->setItem(status);
        comments->layoutIfNeeded();
        // Null here means the comments view made another kind of source, so the assertion has to
        // stand before the card is fetched from it.
        const auto* source = dynamic_cast<TSNanoCommentsSource*>(comments->primarySource().get());
        ASSERT_TRUE(source);
        TSNanoPrimarySourceView& view = source->primarySourceView();
        EXPECT_EQ(view.item(), status);
        EXPECT_EQ(view.backgroundColor(), comments->backgroundColor());
        const platform::Rect content = view.contentFrame();
        // The comments' insets are 15 above and below and 12 at the side. The bottom one is
        // measured from the card's bounds, so it holds for any text height.
        EXPECT_FLOAT_EQ(content.origin.y, 15);
        EXPECT_FLOAT_EQ(content.origin.x, 12);
        EXPECT_FLOAT_EQ(view.bounds().maxY() - content.maxY(), 15);
        view.layoutIfNeeded();
        ASSERT_TRUE(view.dividerView());
        EXPECT_FLOAT_EQ(view.dividerView()->alpha(), 1);
        // Hiding the pick takes away that button alone: with buttons on and the pick hidden, pick
        // is false and more is true. With the buttons off, both are false whatever the pick flag
        // says.
        EXPECT_EQ(view.shouldShowPickButton(), row.buttons && !row.hidePick);
        EXPECT_EQ(view.shouldShowMoreButton(), row.buttons);
        EXPECT_GT(view.statusUpdateTextHeightForWidth(content.size.width), 80) << "the whole text";
    }
    // The maker is held statically and would outlive this test, so an empty one takes its place.
    TSCommentsSource::setMaker({});
}
