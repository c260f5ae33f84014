/*
 * Checks the end card page for what it says, where it puts it and what its button reports. Tests
 * go through cardFor, which builds a page and a feed from a few numbers, hangs the card over the
 * grid that GridTest already put in root, and lays it out once. The card shares the fixture's
 * recording delegate, so button presses show up in its counters. What the card shows depends on
 * both the page's style and the feed's loading state, so the two are set together.
 */
#include "GridTestSupport.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "platform/graphics/Image.h"

#include <QtCore/QDir>

#include "items/TSNoSharedArticlesEndCardView.h"
#include "layout/TSEndCardPage.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "pad/items/TSEndCardPageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "ui/TSPaperButton.h"

namespace {

// Looks the expected text up through the same localization call as the product code, so that the
// rows below hold whatever language the strings are in.
QString text(const char* key)
{
    return TSLocalizedStringForKey(QString::fromLatin1(key));
}

class EndCardPageViewTest : public gridtest::GridTest {
protected:
    // Feed, page and delegate are all in place before the card enters root, so the first layout
    // already has everything it depends on. The card takes root's bounds, which makes it as large
    // as a real page. Defaults give a feed without a message of its own and a page with display
    // style 0.
    std::shared_ptr<TSEndCardPageView> cardFor(std::uint32_t style, bool loading,
        const QString& noItems = QString(), std::uint32_t noContentDisplayStyle = 0)
    {
        auto page = std::make_shared<TSEndCardPage>();
        page->setStyle(style);
        page->setNoContentDisplayStyle(noContentDisplayStyle);
        auto feed = std::make_shared<TSFeed>(QStringLiteral("news"));
        auto section = std::make_shared<TSSection>();
        section->setIdentifier(QStringLiteral("news"));
        feed->setSection(section);
        feed->setLoading(loading);
        feed->setNoItemsString(noItems);
        auto card = TSGridView::create<TSEndCardPageView>(root->bounds());
        card->setDelegate(gridDelegate);
        card->setFeed(feed);
        card->setPage(page);
        root->addSubview(card);
        card->layoutIfNeeded();
        // Remembered so that TearDown can take it out of root, even when a test drops the returned
        // pointer at once.
        cards_.push_back(card);
        return card;
    }
    // The cards leave root first, because the base TearDown lets go of root and the window.
    void TearDown() override
    {
        for (const auto& card : cards_)
            card->removeFromSuperview();
        cards_.clear();
        gridtest::GridTest::TearDown();
    }

private:
    std::vector<std::shared_ptr<TSEndCardPageView>> cards_;
};

TEST_F(EndCardPageViewTest, EachStyleSaysWhatItWaitsFor)
{
    // One state of the card and what it should show. An empty button title means that there must
    // be no button at all.
    struct Row {
        const char* name;
        std::uint32_t style;
        bool loading;
        QString message;
        bool spinny;
        QString button;
    };
    const QString empty = QStringLiteral("Nothing here yet.");
    for (const Row& row : std::vector<Row> {
             { "loading more", 2, false, text("LOADING"), true, QString() },
             { "empty section still loading", 1, true, text("LOADING"), true, QString() },
             { "empty section loaded", 1, false, empty, false, text("TAP_TO_RELOAD") },
             { "new stories", 3, false, text("NEW_CONTENT_IN_SECTION"), false, text("SHOW_NEW_STORIES") },
             { "server refresh", 4, false, text("NEW_CONTENT_IN_SECTION"), false, text("TAP_TO_RELOAD") },
         }) {
        SCOPED_TRACE(row.name);
        auto card = cardFor(row.style, row.loading, empty);
        // Progress of the feed belongs to style 1 whether or not the feed is loading; the "loading
        // more" row shows a spinner without it.
        EXPECT_EQ(card->showsFeedLoadingProgress(), row.style == 1);
        ASSERT_TRUE(card->infoLabel());
        EXPECT_EQ(card->infoLabel()->text(), row.message);
        // A missing translation could make both sides of the check above the bare key; this
        // catches that for the loading text.
        EXPECT_NE(card->infoLabel()->text(), QStringLiteral("LOADING"));
        const platform::Rect label = card->infoLabel()->frame();
        ASSERT_EQ(card->spinnyView() != nullptr, row.spinny);
        if (row.spinny) {
            // Spinner and message: one line centred on the page.
            const platform::Rect spinny = card->spinnyView()->frame();
            // The message starts 8 to the right of the spinner.
            EXPECT_EQ(label.minX(), spinny.maxX() + 8);
            EXPECT_NEAR(label.midY(), spinny.midY(), 0.5f);
            // The middle of the whole span from the spinner's left edge to the label's right edge.
            // With a spinner from 300 to 320 and a label from 328 to 468, that is 300 + 168 / 2 =
            // 384, the centre of a page 768 wide.
            EXPECT_NEAR(spinny.minX() + (label.maxX() - spinny.minX()) / 2, card->bounds().midX(), 1);
        } else {
            // Without a spinner the label alone is centred; the button hangs below it and does not
            // push it up.
            EXPECT_NEAR(label.midX(), card->bounds().midX(), 0.5f);
            EXPECT_NEAR(label.midY(), card->bounds().midY(), 0.5f);
        }
        // Asserted rather than expected, so that a missing or surplus button ends the test before
        // its title and frame are read.
        ASSERT_EQ(card->actionButton() != nullptr, !row.button.isEmpty());
        if (card->actionButton()) {
            EXPECT_EQ(card->actionButton()->title(), row.button);
            EXPECT_EQ(card->actionButton()->frame().minY(), label.maxY() + 16);
            EXPECT_NEAR(card->actionButton()->frame().midX(), label.midX(), 0.5f);
        }
    }
}

TEST_F(EndCardPageViewTest, AnEmptySharedSectionShowsItsCardInTheMiddleOnly)
{
    // Only an empty section shared with the person (style 1, shared-with-you) shows the card.
    auto shared = cardFor(1, false, QString(), 1);
    ASSERT_TRUE(shared->noSharedArticlesEndCardView());
    EXPECT_FALSE(shared->noSharedArticlesEndCardView()->isHidden());
    const platform::Rect card = shared->noSharedArticlesEndCardView()->frame();
    // The card keeps a fixed square size and is centred; a page 768 wide leaves 144 on either side
    // of it.
    EXPECT_EQ(card.size.width, 480);
    EXPECT_EQ(card.size.height, 480);
    EXPECT_NEAR(card.midX(), shared->bounds().midX(), 0.5f);
    EXPECT_NEAR(card.midY(), shared->bounds().midY(), 0.5f);

    // Either condition alone is not enough: style 1 without the display style, or the display
    // style on style 2, never makes the view. Here it is null, not hidden.
    EXPECT_FALSE(cardFor(1, false, QString(), 0)->noSharedArticlesEndCardView());
    EXPECT_FALSE(cardFor(2, false, QString(), 1)->noSharedArticlesEndCardView());

    // A kept card hides when the page stops asking for it.
    auto page = std::make_shared<TSEndCardPage>();
    page->setStyle(2);
    page->setNoContentDisplayStyle(1);
    // The same card gets a new page, so the view made earlier still exists and has to be hidden by
    // the next layout.
    shared->setPage(page);
    shared->setNeedsLayout();
    shared->layoutIfNeeded();
    ASSERT_TRUE(shared->noSharedArticlesEndCardView());
    EXPECT_TRUE(shared->noSharedArticlesEndCardView()->isHidden());
}

TEST_F(EndCardPageViewTest, TheButtonTellsTheRootWhatToDo)
{
    auto refresh = cardFor(4, false);
    // The event is sent to the button directly, without a touch, so this covers the way from the
    // button to the delegate and not hit testing.
    refresh->actionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(gridDelegate->reloads, 1);
    auto newStories = cardFor(3, false);
    newStories->actionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Still 1 from the style 4 card: the new-stories button must not be reported as a reload.
    EXPECT_EQ(gridDelegate->reloads, 1);
}

TEST_F(EndCardPageViewTest, ALongMessageWrapsToThePageWidth)
{
    // Twelve copies of a 70-character sentence give 840 characters, far more than one line of the
    // page can hold.
    QString message;
    for (int i = 0; i < 12; ++i)
        message += QStringLiteral("This section has nothing to show right now, come back a little later. ");
    auto card = cardFor(1, false, message);
    const platform::Rect label = card->infoLabel()->frame();
    EXPECT_LE(label.width(), card->bounds().width());
    // More than 40 high means that the text really wrapped and was not cut to one line; it must
    // stay centred all the same.
    EXPECT_GT(label.height(), 40);
    EXPECT_NEAR(label.midY(), card->bounds().midY(), 0.5f);
}

} // namespace

namespace {

// Without the environment variable this still builds and lays out both cards, and merely writes no
// pictures.
TEST_F(EndCardPageViewTest, RendersTheCards)
{
    const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    for (const auto& [style, name] : std::vector<std::pair<std::uint32_t, const char*>> {
             { 2, "end-card-loading" }, { 3, "end-card-new-stories" } }) {
        auto card = cardFor(style, false);
        card->setBackgroundColor(TSColorPalette::pageColor());
        card->layoutIfNeeded();
        if (dir.isEmpty())
            continue;
        QDir().mkpath(dir);
        // A snapshot may come back null, in which case no file is written. The second argument
        // asks for the model values and not for the state of a running animation.
        if (auto image = card->snapshotImage(1, true))
            image->uprightBitmap().save(
                dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
}

} // namespace
