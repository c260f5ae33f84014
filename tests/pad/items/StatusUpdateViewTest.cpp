/*
 * Checks the status update view in its two forms: alone in a box, with a quotation mark and text
 * sized to fit, and grouped, as a compact entry in a conversation. The fixture's tweet makes an
 * update, and viewFor gives it to a view, hangs that under the root, lays it out and keeps it
 * until TearDown. Tests then compare frames, fonts and strings, mostly by sums over neighbouring
 * labels, so that few font measures are needed. Grouping is entered both by setting the display
 * mode and by a page layout with a list box.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "images/TSImageView.h"
#include "layout/TSStaticLayout.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSStatusUpdateView.h"
#include "platform/base/Clock.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"

#include <cmath>

using namespace itemviewsa;
using platform::Rect;

namespace {

const QString kStatusUpdateViewTwitter = QStringLiteral("twitter");
const QString kStatusUpdateViewTessary = QStringLiteral("tessary");

const char* const kShort = "Morning swim before work. Cold, clear, worth it.";
const char* const kLong
    = "Long thread on why the river park plan matters: it links three neighbourhoods that have never "
      "shared a green space, it floods on purpose so the streets do not, and the council finally "
      "listened to the people who walk there every morning. Read the whole report, it is worth your "
      "time, and then come to the meeting on Thursday evening at the library to say what you think.";
// A macro and not a constant, because the compiler joins neighbouring literals but not pointers,
// and the very long text is three of these in a row.
#define LONG_TEXT                                                                                            \
    "Long thread on why the river park plan matters: it links three neighbourhoods that have never "         \
    "shared a green space, it floods on purpose so the streets do not, and the council finally "             \
    "listened to the people who walk there every morning. "
const char* const kVeryLong = LONG_TEXT LONG_TEXT LONG_TEXT;
const char* const kCJK
    = "今朝は川沿いを散歩しました。桜がもうすぐ咲きそうです。週末には友達と花見に行く予定です。";

class StatusUpdateViewTest : public ItemViewsTest {
protected:
    // The avatar can be left out, which the layout test uses to see that the text's surroundings
    // keep their places without one.
    std::shared_ptr<TSStatusUpdate> tweet(const char* text, bool withAvatar = true)
    {
        auto status = update(QStringLiteral("tw-1"), kStatusUpdateViewTwitter, QStringLiteral("ana"),
            QStringLiteral("Ana"), withAvatar);
        status->setText(QString::fromUtf8(text));
        // The date is 300 seconds before the platform's clock and not a fixed day, so the relative
        // date shown stays the same from run to run.
        status->setPostedDate(
            platform::Date::fromTimeIntervalSince1970(platform::Clock::current()->now() - 300));
        return status;
    }
    // Without a feed of its own the view gets the fixture's default one. Feed and item are set
    // before the layout, because the text, the fonts and the provenance come from them.
    std::shared_ptr<TSStatusUpdateView> viewFor(
        const std::shared_ptr<TSItem>& item, Rect frame, const std::shared_ptr<TSFeed>& inFeed = nullptr)
    {
        auto view = std::make_shared<TSStatusUpdateView>(frame);
        view->setFeed(inFeed ? inFeed : feed());
        view->setItem(item);
        root->addSubview(view);
        view->layoutIfNeeded();
        // Remembered so that TearDown can take each view off the root.
        views_.push_back(view);
        return view;
    }
    void TearDown() override
    {
        // The views leave the root before the base class clears up, and the vector then lets go of
        // its share in them.
        for (const auto& view : views_)
            view->removeFromSuperview();
        views_.clear();
        ItemViewsTest::TearDown();
    }

private:
    std::vector<std::shared_ptr<TSStatusUpdateView>> views_;
};

TEST_F(StatusUpdateViewTest, MarginsGrowWithTheBox)
{
    // The base size is that of the plain content frame; left and top are the further margins
    // inside it, and the width is what they leave.
    struct Row {
        const char* name;
        platform::Size base;
        float left;
        float top;
        float width;
    };
    for (const Row& row : std::vector<Row> {
             { "300 x 200: 6 at the sides, 7 above and below", { 300, 200 }, 6, 7, 288 },
             { "400 x 600", { 400, 600 }, 36, 10, 328 },
             { "1000 x 700: held to 500 wide", { 1000, 700 }, 250, 25, 500 },
         }) {
        SCOPED_TRACE(row.name);
        // The frame is made 32 points larger each way to arrive at the base size, and the
        // assertion below confirms that it does.
        auto view = viewFor(tweet(kShort), Rect(0, 0, row.base.width + 32, row.base.height + 32));
        // The qualified call skips the override and gives the frame that the margins are measured
        // from.
        const Rect base = view->TSItemView::contentFrame();
        ASSERT_EQ(base.size, row.base);
        const Rect content = view->contentFrame();
        // A base 400 wide loses 36 on each side and leaves 328. At 1000 the width is held to 500,
        // so half of the other 500 lies on each side, which gives 250.
        EXPECT_EQ(content.minX() - base.minX(), row.left);
        EXPECT_EQ(content.minY() - base.minY(), row.top);
        EXPECT_EQ(content.width(), row.width);
        EXPECT_EQ(content.height(), row.base.height - 2 * row.top);
        // The insets are top, left, bottom and right. They come on top of the margins: the first
        // row's content of 288 by 186 shrinks to 282 by 178.
        view->setInsets(platform::EdgeInsets(5, 4, 3, 2));
        EXPECT_EQ(view->contentFrame(),
            Rect(content.minX() + 4, content.minY() + 5, content.width() - 6, content.height() - 8));
    }
}

TEST_F(StatusUpdateViewTest, LayoutByFramesForShortLongAndCJKTexts)
{
    struct Row {
        const char* name;
        const char* text;
        bool avatar;
        Rect frame;
        std::uint32_t sizeClass;
        // Zero stands for a size that is not fixed in the table and is checked by measuring
        // instead.
        float fontSize;
    };
    for (const Row& row : std::vector<Row> {
             { "short, small box", kShort, true, Rect(0, 0, 300, 240), TSItemView::kSmall, 20 },
             { "short, large box", kShort, true, Rect(0, 0, 600, 600), TSItemView::kLarge, 30 },
             { "long, small box: shrinks to 16", kLong, true, Rect(0, 0, 300, 240), TSItemView::kSmall, 16 },
             { "long, large box", kLong, false, Rect(0, 0, 600, 600), TSItemView::kLarge, 30 },
             { "very long, large box", kVeryLong, true, Rect(0, 0, 600, 600), TSItemView::kLarge, 0 },
             { "CJK, medium box", kCJK, true, Rect(0, 0, 400, 320), TSItemView::kMedium, 20 },
             { "CJK, no avatar", kCJK, false, Rect(0, 0, 400, 320), TSItemView::kMedium, 20 },
         }) {
        SCOPED_TRACE(row.name);
        auto view = viewFor(tweet(row.text, row.avatar), row.frame);
        // The gaps and avatar sizes below depend on the size class, so a wrong class would make
        // the later failures misleading.
        ASSERT_EQ(view->viewSize(), row.sizeClass);
        ASSERT_TRUE(view->textLabel());
        const Rect available = view->availableTextFrame();
        const float size = view->textFont()->pointSize();
        if (row.fontSize > 0) {
            EXPECT_EQ(size, row.fontSize);
        } else {
            // The largest size that fits: 2 points more would not.
            EXPECT_LT(size, 30);
            EXPECT_GT(size, 16);
            // One step larger is measured at the same width with a height so great that nothing is
            // cut. Had it fitted, the view would have stopped shrinking too early.
            const auto larger = defaultFontOfSize(size + 2, 1);
            EXPECT_GT(
                TSLabel::sizeWithText(view->text(), larger, platform::Size(available.width(), 1e6f)).height,
                available.height());
        }
        const Rect text = view->textLabel()->frame();
        EXPECT_EQ(text.minX(), available.minX());
        EXPECT_GE(text.minY(), available.minY());
        // Half a point allows for text heights that are not whole numbers.
        EXPECT_LE(text.maxY(), available.maxY() + 0.5f);
        // Room for the avatar below the text, as if it were absent when there is none.
        EXPECT_EQ(
            view->authorImageHeight(), row.avatar ? (row.sizeClass == TSItemView::kSmall ? 28 : 36) : 0);
        // The avatar view is placed even in the rows without an avatar, so these checks hold for
        // all rows.
        const Rect avatar = view->authorAvatarView()->frame();
        EXPECT_EQ(avatar.minX(), text.minX());
        // The gap below the text is 10 points in a small box and 20 in the larger ones.
        EXPECT_EQ(avatar.minY(), text.maxY() + (row.sizeClass == TSItemView::kSmall ? 10 : 20));
        // The avatar grows to span the name and date lines, at least 24 points, fallback image included.
        EXPECT_GE(avatar.height(), 24);
        EXPECT_EQ(avatar.width(), avatar.height());
        EXPECT_TRUE(view->authorAvatarView()->image());
        const Rect author = view->authorLabel()->frame();
        EXPECT_EQ(author.minX(), avatar.maxX() + 12);
        // The name starts 4 points above the avatar's top.
        EXPECT_EQ(author.minY(), avatar.minY() - 4);
        EXPECT_EQ(view->authorLabel()->text(), QStringLiteral("Ana"));
        // Service icon under the name, date after it on the same line.
        ASSERT_EQ(view->serviceImageViews().size(), 1u);
        // The icon is 12 points square and starts 4 below the name.
        EXPECT_EQ(view->serviceImageViews()[0]->frame(), Rect(author.minX(), author.maxY() + 4, 12, 12));
        // The date starts after the icon's 12 points and a gap of 5, and its top is the bottom of
        // the name.
        EXPECT_EQ(view->dateLabel()->frame().minX(), author.minX() + 17);
        EXPECT_EQ(view->dateLabel()->frame().minY(), author.maxY());
        // The quotation mark hangs left of the text.
        EXPECT_LT(view->quoteLabel()->frame().maxX(), text.minX() + 1);
        EXPECT_EQ(view->quoteLabel()->alpha(), 1);
    }
}

TEST_F(StatusUpdateViewTest, ProvenanceNamesWhyTheUpdateIsHere)
{
    auto original = update(
        QStringLiteral("tw-orig"), kStatusUpdateViewTwitter, QStringLiteral("bo"), QStringLiteral("Bo"));
    original->setText(QStringLiteral("The original"));
    // A retweet is an update of the same service that has another as its original; the flip below
    // wraps its original in an update of a different service, and this changes the wording and the
    // glyph.
    auto retweet = update(
        QStringLiteral("tw-rt"), kStatusUpdateViewTwitter, QStringLiteral("ana"), QStringLiteral("Ana"));
    retweet->setOriginalItem(original);
    auto flip = update(
        QStringLiteral("flip"), kStatusUpdateViewTessary, QStringLiteral("cy"), QStringLiteral("Cy"));
    auto flipped = update(
        QStringLiteral("tw-flipped"), kStatusUpdateViewTwitter, QStringLiteral("di"), QStringLiteral("Di"));
    flip->setOriginalItem(flipped);
    // The same flip is shown once in this feed and once in the default one, so the difference
    // comes from the feed's visibility alone.
    auto privateMagazine = feed(QStringLiteral("mag/mine"));
    privateMagazine->section()->setMagazineVisibility(QStringLiteral("private"));
    // Three updates refer to this one, and they become the number in the friends line.
    auto shared = tweet(kShort);
    refer(shared,
        update(QStringLiteral("tw-x"), kStatusUpdateViewTwitter, QStringLiteral("x"), QStringLiteral("X")));
    refer(shared,
        update(QStringLiteral("tw-y"), kStatusUpdateViewTwitter, QStringLiteral("y"), QStringLiteral("Y")));
    refer(shared,
        update(QStringLiteral("tw-z"), kStatusUpdateViewTwitter, QStringLiteral("z"), QStringLiteral("Z")));
    auto reasoned = tweet(kShort);
    reasoned->setReason(QStringLiteral("Popular in Cycling"));

    struct Row {
        const char* name;
        std::shared_ptr<TSItem> item;
        std::shared_ptr<TSFeed> feed;
        // In the rows below 1 is a reshare, 2 sharing by friends, 3 a stated reason and 4 nothing
        // to say.
        int style;
        QString text;
        bool glyph;
    };
    for (const Row& row : std::vector<Row> {
             { "retweet", retweet, nullptr, 1, QStringLiteral("Retweeted by Ana"), true },
             { "flip", flip, nullptr, 1, QStringLiteral("Flipped by Cy"), false },
             { "flip in a private magazine", flip, privateMagazine, 4, QString(), false },
             { "friends", shared, nullptr, 2, QStringLiteral("Shared by 3 of your friends"), false },
             { "reason", reasoned, nullptr, 3, QStringLiteral("Popular in Cycling"), false },
             { "nothing", tweet(kShort), nullptr, 4, QString(), false },
         }) {
        SCOPED_TRACE(row.name);
        auto view = viewFor(row.item, Rect(0, 0, 400, 320), row.feed);
        EXPECT_EQ(view->provenanceStyle(), row.style);
        EXPECT_EQ(view->provenanceString(), row.text);
        // The glyph stands before a retweet's line only; the other rows must have no image at all.
        EXPECT_EQ(view->provenanceImage() != nullptr, row.glyph);
        if (row.text.isEmpty()) {
            EXPECT_TRUE(!view->provenanceLabel() || view->provenanceLabel()->alpha() == 0);
            // The label may not exist here, so the checks of its position are left out.
            continue;
        }
        ASSERT_TRUE(view->provenanceLabel());
        // The line sits 3 points below the date.
        EXPECT_EQ(view->provenanceLabel()->frame().minY(), view->dateLabel()->frame().maxY() + 3);
        if (row.glyph) {
            // With a glyph the label moves right by the glyph's width and 4 points; without one it
            // starts where the name does.
            EXPECT_EQ(view->provenanceImageView()->frame().minX(), view->authorLabel()->frame().minX());
            EXPECT_EQ(
                view->provenanceLabel()->frame().minX(), view->provenanceImageView()->frame().maxX() + 4);
        } else {
            EXPECT_EQ(view->provenanceLabel()->frame().minX(), view->authorLabel()->frame().minX());
        }
        // A tap on the reshare line names the resharer; anywhere else the author.
        const auto tapped = view->authoredItemToDisplayForTapOnSubview(view->provenanceLabel().get(), {});
        // Style 1 is the one case with a resharer to name; for friends and reasons the same label
        // leads to the original update.
        EXPECT_EQ(tapped,
            row.style == 1 ? std::shared_ptr<TSItem>(view->reshareUpdate())
                           : std::shared_ptr<TSItem>(view->originalUpdate()));
        EXPECT_EQ(view->authoredItemToDisplayForTapOnSubview(view->authorLabel().get(), {}),
            view->originalUpdate());
    }
}

// A screen reader hears the author, the date and why the update is here, each only when there is one.
TEST_F(StatusUpdateViewTest, TheSpokenLabelLeavesOutWhatTheUpdateDoesNotHave)
{
    auto dated = tweet(kShort);
    // Made with the same formatter that turns a posted date into words, so the test does not
    // depend on the wording or the locale.
    const QString date
        = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(dated->postedDate());
    // An empty date would make the expected labels below meaningless, as the name would be
    // followed by a bare space.
    ASSERT_FALSE(date.isEmpty());
    auto reasoned = tweet(kShort);
    reasoned->setReason(QStringLiteral("Popular in Cycling"));
    // This one comes straight from the helper and not from tweet, so no posted date is set on it.
    auto undated = update(
        QStringLiteral("tw-u"), kStatusUpdateViewTwitter, QStringLiteral("ana"), QStringLiteral("Ana"));
    auto unnamed = update(QStringLiteral("tw-n"), kStatusUpdateViewTwitter, QStringLiteral("n"), QString());
    // Shares the date of the first update, so that the label should be the date alone, with no
    // space left in front.
    unnamed->setPostedDate(dated->postedDate());
    struct Row {
        const char* name;
        std::shared_ptr<TSItem> item;
        QString label;
    };
    for (const Row& row : std::vector<Row> {
             { "author and date", dated, QStringLiteral("Ana ") + date },
             { "and a reason", reasoned,
                 QStringLiteral("Ana ") + date + QStringLiteral(". Popular in Cycling") },
             { "no date", undated, QStringLiteral("Ana") },
             { "no author", unnamed, date },
         }) {
        SCOPED_TRACE(row.name);
        const QString label = viewFor(row.item, Rect(0, 0, 400, 320))->accessibilityLabel();
        EXPECT_EQ(label, row.label);
        // Guards against a missing part being formatted into the label as text.
        EXPECT_FALSE(label.contains(QStringLiteral("(null)")));
    }
}

TEST_F(StatusUpdateViewTest, GroupedModeStacksACompactConversation)
{
    auto view = viewFor(tweet(kShort), Rect(0, 0, 400, 140));
    // The view has been laid out in its ordinary form first, so the test also covers the change
    // from one form to the other.
    ASSERT_EQ(view->quoteLabel()->alpha(), 1);
    view->setDisplayMode(TSStatusUpdateView::kGroupedMode);
    view->layoutIfNeeded();
    EXPECT_TRUE(view->isMultiTweetView());
    EXPECT_EQ(view->quoteLabel()->alpha(), 0);
    EXPECT_FALSE(view->shouldShowCuratorButton());
    EXPECT_FALSE(view->shouldShowAsTopStory());
    EXPECT_EQ(view->cardColor(), TSColorPalette::multiTweetBackgroundColor());
    // The margins are 16 at the left and 12 at the right, 16 at the top and 2 at the bottom, which
    // leaves 372 by 122.
    EXPECT_EQ(view->contentFrame(), Rect(16, 16, 400 - 28, 140 - 18));
    // The name on one line above the text, the small avatar at the top left.
    const platform::EdgeInsets insets = view->multiTweetTextInsets();
    // The text starts after the avatar's 24 points and a gap of 6, at 46.
    EXPECT_EQ(insets.left, 16 + 30);
    EXPECT_EQ(view->authorAvatarView()->frame(), Rect(16, 16, 24, 24));
    EXPECT_EQ(view->textLabel()->frame().minY(), insets.top);
    EXPECT_EQ(view->authorLabel()->frame().minX(), view->textLabel()->frame().minX());
    // The name starts 2 points above the avatar's top, at 14.
    EXPECT_EQ(view->authorLabel()->frame().minY(), 16 - 2);
    // The date shares the line with the name and keeps at least 6 points away from it.
    EXPECT_GE(view->dateLabel()->frame().minX(), view->authorLabel()->frame().maxX() + 6);
    // Grouped text has one font size of its own and is not fitted to the box.
    EXPECT_EQ(view->textFont()->pointSize(), TSStatusUpdateView::multiTweetFontSize());
}

// Updates gathered into one list box of a page are stacked in it, each as high as its text needs in
// the list's font, and shown as members of the list.
TEST_F(StatusUpdateViewTest, AListBoxOfAPageStacksItsUpdatesAsAConversation)
{
    // Box frames are fractions of the page: the list takes the left half and a plain box the right
    // half, so on a page 768 wide the list is 384 wide.
    const auto layout = TSStaticLayout::staticLayoutWithBoxDictionaries(platform::JSON::parse(
        QByteArray(R"([{"frame": [0, 0, 0.5, 1], "type": "tweetList"}, {"frame": [0.5, 0, 0.5, 1]}])"),
        platform::JSON::Fragments::Refused));
    ASSERT_TRUE(layout);
    std::vector<std::shared_ptr<TSStatusUpdateView>> updates;
    TSLayoutViews views;
    for (const char* text : { kShort, kLong, kCJK }) {
        // The frame of 100 by 100 is a mere start; the checks read the frames that the layout
        // returns.
        updates.push_back(viewFor(tweet(text), Rect(0, 0, 100, 100)));
        views.push_back(updates.back());
    }
    // A fourth update for the box on the right, so the list is left with the three before it.
    views.push_back(viewFor(tweet(kShort), Rect(0, 0, 100, 100)));
    const auto frames = layout->layoutForViews(views, Rect(0, 0, 768, 1024));
    ASSERT_TRUE(frames);
    float y = 0;
    // Each entry has to start where the one before it ended, which rules out both gaps and
    // overlaps.
    for (const auto& view : updates) {
        const Rect frame = frames->at(view.get());
        EXPECT_EQ(frame.minX(), 0);
        EXPECT_EQ(frame.width(), 384);
        EXPECT_EQ(frame.minY(), y);
        y = frame.maxY();
        // The views were made in the ordinary form, so it is the layout that has turned them into
        // members of a list.
        EXPECT_TRUE(view->isMultiTweetView());
    }
    // The stack reaches the bottom of the page although the first entry is only as high as its
    // text needs, so the height left over goes to the later entries.
    EXPECT_EQ(y, 1024);
    // The short update's entry is as high as its one line of text and the name above it.
    const platform::EdgeInsets insets = updates[0]->multiTweetTextInsets();
    // Measured at the width left between the text insets, with a height that sets no limit.
    const float line = TSLabel::sizeWithText(QString::fromUtf8(kShort), TSStatusUpdateView::multiTweetFont(),
        platform::Size(384 - insets.left - insets.right, 1e6f))
                           .height;
    EXPECT_FLOAT_EQ(frames->at(updates[0].get()).height(), line + insets.top + insets.bottom);
    EXPECT_GT(frames->at(updates[1].get()).height(), frames->at(updates[0].get()).height());
}

TEST_F(StatusUpdateViewTest, SocialChangesOfItsOwnItemRedoTheLayout)
{
    auto status = tweet(kShort);
    auto other = tweet(kLong);
    auto view = viewFor(status, Rect(0, 0, 400, 320));
    // The string object serves as the sign of a new layout: it stays the same while nothing is
    // redone and is replaced when the label is built again, even though the words are equal.
    const auto text = view->textLabel()->attributedString();
    platform::NotificationCenter::defaultCenter().post(kTSSocialActivityCountDidChangeNotification, other);
    // Gives a layout the chance to run if the other item's notification had asked for one by
    // mistake.
    view->layoutIfNeeded();
    EXPECT_EQ(view->textLabel()->attributedString(), text);
    platform::NotificationCenter::defaultCenter().post(kTSSocialActivityCountDidChangeNotification, status);
    view->layoutIfNeeded();
    EXPECT_NE(view->textLabel()->attributedString(), text);
}

TEST_F(StatusUpdateViewTest, TheFactoryMakesItForStatusUpdates)
{
    // The factory knows a view class only once it has registered, so this comes before the
    // request.
    TSStatusUpdateView::registerItemViewClass();
    auto made = TSItemViewFactory::itemViewWithItem(tweet(kShort), Rect(0, 0, 300, 200));
    // The factory hands back the general item view type, so the cast is what shows which class it
    // chose.
    EXPECT_TRUE(std::dynamic_pointer_cast<TSStatusUpdateView>(made));
    EXPECT_FALSE(made->canSelect());
    // Registrations are shared by the whole process, so they are removed before another test meets
    // them.
    TSItemViewFactory::unregisterAllItemViewClassesForTesting();
}

TEST_F(StatusUpdateViewTest, RendersAnUpdate)
{
    // No frames are compared here. The test draws one retweet with a visibility name and one
    // grouped update in Japanese, so that both forms can be looked at.
    auto original = update(QStringLiteral("tw-orig"), kStatusUpdateViewTwitter, QStringLiteral("bo"),
        QStringLiteral("Bo Lindqvist"));
    original->setText(QString::fromUtf8(kShort));
    original->setPostedDate(
        platform::Date::fromTimeIntervalSince1970(platform::Clock::current()->now() - 300));
    original->setVisibilityDisplayName(QStringLiteral("Friends"));
    auto retweet = update(
        QStringLiteral("tw-rt"), kStatusUpdateViewTwitter, QStringLiteral("ana"), QStringLiteral("Ana"));
    retweet->setOriginalItem(original);
    auto view = viewFor(retweet, Rect(0, 0, 400, 320));
    view->setBackgroundColor(TSColorPalette::pageColor());
    renderForLooking(*view, QStringLiteral("status-update"));
    auto grouped = viewFor(tweet(kCJK), Rect(0, 0, 400, 120));
    grouped->setDisplayMode(TSStatusUpdateView::kGroupedMode);
    grouped->layoutIfNeeded();
    renderForLooking(*grouped, QStringLiteral("status-update-grouped"));
}

} // namespace

namespace {

// The fixture is visible here because unnamed namespaces in one source file are one and the same.
TEST_F(StatusUpdateViewTest, CuratorButtonSitsInTheBoundsCorner)
{
    auto view = viewFor(tweet(kShort), Rect(0, 0, 400, 320));
    // The icon's own size is read, so the test follows the image if it is replaced.
    const platform::Size icon = ts_imageNamed(QStringLiteral("icon-flip-mask.png"))->size();
    // The button keeps 10 points from the right and bottom edges of the bounds, not of the content
    // frame. An icon of 30 by 20 would start at 360, 290.
    EXPECT_EQ(view->curatorButtonOrigin(), platform::Point(400 - 10 - icon.width, 320 - 10 - icon.height));
}

} // namespace
