/*
 * Checks the layout and button choices of a title block 500 points wide: title on top, then the
 * site line, then the attribution block, with buttons or a social row at the right. A test sets
 * flags on the owner, builds a story, usually passes it through show, and reads frames off the
 * laid-out view. Tests that need a view with no earlier state build a fresh one with the same
 * owner. The owner and the bar row also record what the view hands them, so calls can be checked
 * as well as geometry.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/TSColorPalette.h"
#include "items/TSItemViewCollaborators.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "pad/items/TSTitleView.h"
#include "platform/base/Clock.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSButton.h"

#include <cmath>

using namespace itemviewsa;
using platform::Rect;

namespace {

const QString kTitleViewTwitter = QStringLiteral("twitter");

// The item view's side of the title block.
class TitleViewOwner : public TSTitleViewDelegate {
public:
    bool shouldShowPrimarySourceAuthorForTitleView(TSTitleView&) override { return author; }
    bool shouldShowDateForTitleView(TSTitleView&) override { return true; }
    // Three answers are possible: true, false, or no value, which leaves the choice to the title
    // view. With no value the view shows its button when the author is hidden and drops it when
    // the author is shown.
    std::optional<bool> shouldShowCuratorButtonForTitleView(TSTitleView&) override { return curator; }
    void showSectionForItem(TSTitleView&, const std::shared_ptr<TSItem>& item) override { shown = item; }
    bool author = true;
    std::optional<bool> curator;
    // The last item passed to showSectionForItem, kept so a test can tell which item a tap
    // reported.
    std::shared_ptr<TSItem> shown;
};

// A stand-in for the social buttons' row: a plain bar of a fixed size.
class BarRow : public TSItemSocialButtonRow {
public:
    void setItem(const std::shared_ptr<TSItem>& i) override { item = i; }
    void setStyle(std::uint32_t) override { }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setHidePickButton(bool hide) override { hidesPickButton = hide; }
    bool showsCuratorButton() const override { return withCurator; }
    // Ignores the size offered, so the expected frames can be worked out from 160 by 40 alone.
    platform::Size sizeThatFits(platform::Size) const override { return { 160, 40 }; }
    std::shared_ptr<TSItem> item;
    bool hidesPickButton = false;
    // Sets what showsCuratorButton reports, so a test can switch it after the row is already in
    // the view.
    bool withCurator = false;
};

const char* const kTitleViewShort = "Rain returns";
const char* const kTitleViewLong
    = "The long road home: how a small town rebuilt its library, its school and its "
      "sense of itself after the river came through twice in one spring";
// Has no spaces, so wrapping it to two lines depends on breaking between characters.
const char* const kTitleViewCJK = "東京の小さな図書館が町の記憶を守るために始めた新しい試みについて詳しく";

// Puts one 500 by 300 view, with its owner and feed, under the root for each test. Tests change
// the owner's flags before calling show, because the view consults the owner while it is set up
// and laid out.
class TitleViewTest : public ItemViewsTest {
protected:
    void SetUp() override
    {
        ItemViewsTest::SetUp();
        owner = std::make_shared<TitleViewOwner>();
        view = std::make_shared<TSTitleView>(Rect(0, 0, 500, 300));
        view->setDelegate(owner);
        view->setFeed(feed());
        view->setBackgroundColor(TSColorPalette::pageColor());
        root->addSubview(view);
    }
    void TearDown() override
    {
        // SetUp added the view to the root, so it is detached before the base fixture tears down.
        view->removeFromSuperview();
        ItemViewsTest::TearDown();
    }
    // A story from a site, shared by Ana on another service, priced when asked.
    std::shared_ptr<TSPost> story(const char* title, bool withPicture, bool priced = false)
    {
        auto post = article(QStringLiteral("story"), QString::fromUtf8(title));
        post->setSourceURLString(QStringLiteral("https://example.com/story"));
        // Dated 600 seconds before the current clock, so the story is ten minutes old whenever the
        // test runs.
        post->setPostedDate(
            platform::Date::fromTimeIntervalSince1970(platform::Clock::current()->now() - 600));
        auto ana = update(QStringLiteral("tw-ana"), kTitleViewTwitter, QStringLiteral("ana"),
            QStringLiteral("Ana"), withPicture);
        refer(post, ana);
        // The price is what the button test relies on to get a shopping button; other stories
        // leave it unset.
        if (priced)
            post->setPriceString(QStringLiteral("$12"));
        return post;
    }
    // The title is set separately because setItem alone leaves it empty. Layout is forced at the
    // end, so frames can be read as soon as this returns.
    void show(const std::shared_ptr<TSItem>& item)
    {
        view->setItem(item);
        view->setTitle(item->title());
        view->setNeedsLayout();
        view->layoutIfNeeded();
    }

    // Holds the delegate for the whole test, including for the fresh views that some tests build.
    std::shared_ptr<TitleViewOwner> owner;
    std::shared_ptr<TSTitleView> view;
};

// Each row gives the line count expected at a width of 500. The vertical checks chain from one
// frame to the next, so a wrong title height shows up in its own check and not as a shift in all
// the others.
TEST_F(TitleViewTest, TitleAttributionAndSourceStackUpForShortLongAndCJKTitles)
{
    struct Row {
        const char* name;
        const char* title;
        bool picture;
        std::uint32_t lines;
    };
    for (const Row& row : std::vector<Row> {
             { "short", kTitleViewShort, false, 1 },
             { "short with picture", kTitleViewShort, true, 1 },
             { "long", kTitleViewLong, false, 3 },
             { "long with picture", kTitleViewLong, true, 3 },
             { "CJK", kTitleViewCJK, false, 2 },
             { "CJK with picture", kTitleViewCJK, true, 2 },
         }) {
        SCOPED_TRACE(row.name);
        // The rows share one view and their stories share the id "story", so the item is cleared
        // to make each row start from no item.
        view->setItem(nullptr);
        show(story(row.title, row.picture));
        const Rect title = view->titleLabel()->frame();
        // Rounded up to whole points, so the three-line limit below allows for a title laid out in
        // whole-point lines.
        const float line = std::ceil(view->titleLabel()->attributedString()->maxSingleLineHeight());
        EXPECT_EQ(title.minX(), 0);
        EXPECT_EQ(title.minY(), 0);
        EXPECT_EQ(view->titleLabel()->visibleNumberOfLines(), row.lines);
        EXPECT_LE(title.height(), line * 3);
        // The site line right under the title, the attribution block 4 points under that.
        ASSERT_TRUE(view->attributionLabel());
        EXPECT_EQ(view->attributionLabel()->frame().minY(), title.maxY() + 2);
        const auto& source = view->existingPrimarySourceView();
        ASSERT_TRUE(source);
        EXPECT_EQ(source->alpha(), 1);
        // The gap is 2 plus 4 points: a site line ending at 60 puts the attribution block at 66.
        EXPECT_EQ(source->frame().minY(), view->attributionLabel()->frame().maxY() + 2 + 4);
        EXPECT_EQ(source->frame().width(), 500);
        EXPECT_EQ(source->shouldShowAuthorImage(), row.picture);
        // The block asks for exactly what it stacks.
        EXPECT_NEAR(view->sizeThatFits(platform::Size(500, 300)).height, source->frame().maxY(), 1);
    }
}

TEST_F(TitleViewTest, FeedTextCannotPlantLinksInTheAttributionLine)
{
    auto post = story(kTitleViewShort, false);
    // The address, author and site name carry quotes, angle brackets and ampersands, which mean
    // something in markup. They must come out as text: the site name's own "&amp;" becomes
    // "&amp;amp;" in the markup form and reads "&amp;" again in the attributed one.
    post->setSourceURLString(QStringLiteral("https://example.com/a?b=1&c=\"><a href=\"javascript:evil()"));
    auto author = std::make_shared<TSAuthor>();
    author->setDisplayName(QStringLiteral("<a href=\"https://phish.example/\">Bank</a>"));
    post->setAuthor(author);
    post->setHostDisplayName(QStringLiteral("Site <b>&amp;</b> Co"));
    view->setShouldHyperlinkSiteAttribution(true);
    show(post);

    // The markup form escapes every feed value.
    EXPECT_EQ(view->attributionText(),
        QStringLiteral(
            "<a href=\"https://example.com/a?b=1&amp;c=&quot;&gt;&lt;a href=&quot;javascript:evil()\">"
            "Site &lt;b&gt;&amp;amp;&lt;/b&gt; Co</a> / &lt;a href=&quot;https://phish.example/&quot;&gt;"
            "Bank&lt;/a&gt;"));
    const auto text = view->attributionAttributedString();
    // The feed's words read as written, markup and all.
    EXPECT_EQ(
        text->string(), QStringLiteral("Site <b>&amp;</b> Co / <a href=\"https://phish.example/\">Bank</a>"));
    // One link only: the site's, to the story's own address.
    ASSERT_EQ(text->urlsForRanges().size(), 1u);
    const auto& [range, url] = *text->urlsForRanges().begin();
    // The link starts at 0 and covers the 20 characters of the site name, so the slash and the
    // author after it stay plain.
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.second, QStringLiteral("Site <b>&amp;</b> Co").size());
    // The link target is the address as it was set, with the escaping of the markup form undone.
    EXPECT_EQ(url, post->sourceURLString());
}

TEST_F(TitleViewTest, ButtonsSitOnTheLastLineAndTheTitleWrapsAroundThem)
{
    // With the author hidden and no answer on the curator button, the title view shows its own;
    // the price adds the shopping button beside it.
    owner->author = false;
    show(story(kTitleViewLong, false, true));
    const auto& curator = view->curatorButton();
    const auto& shopping = view->shoppingButton();
    ASSERT_TRUE(curator && shopping);
    EXPECT_FALSE(curator->isHidden());
    EXPECT_FALSE(shopping->isHidden());
    const Rect title = view->titleLabel()->frame();
    EXPECT_EQ(curator->frame().maxX(), 500);
    // The button's bottom meets the title's bottom unless that would lift it above the title. For
    // a 30 point button, a title from 0 to 90 gives 60, while one from 0 to 12 gives max(-18, 0),
    // which is 0.
    EXPECT_EQ(curator->frame().minY(), std::max(title.maxY() - view->buttonHeight(), title.minY()));
    EXPECT_EQ(shopping->frame().maxX(), curator->frame().minX() - 10);
    EXPECT_NEAR(shopping->frame().midY(), curator->frame().midY(), 0.5f);
    // Two gaps are kept: 10 between the buttons and 6 between them and the title. Buttons 90 and
    // 70 wide would leave 500 - 176 = 324 for the title.
    EXPECT_LE(title.width(), 500 - (shopping->frame().width() + 10 + curator->frame().width() + 6));

    // A one-line title shorter than the buttons: their top at the title's top.
    view->setTitleFont(defaultFontOfSize(9, 1));
    show(story("Hi", false, true));
    // Makes sure the title really is shorter than the buttons; otherwise the next check would not
    // be about that case.
    ASSERT_LT(view->titleLabel()->frame().height(), view->buttonHeight());
    EXPECT_EQ(view->curatorButton()->frame().minY(), view->titleLabel()->frame().minY());
}

// A button laid over the block by its owner: the lines beside it stop short, the ones below run the
// full width, and the block is measured with the lines as they are laid out.
TEST_F(TitleViewTest, TitleLinesRunAroundAClearanceItsOwnerAsksFor)
{
    // With no flip button and no price, nothing but the clearance can narrow the lines.
    owner->author = false;
    owner->curator = false;
    show(story(kTitleViewLong, false));
    const float plainHeight = view->titleLabel()->frame().height();
    // Over the first line only (the lines are over 30 points high).
    const Rect clearance(400, -6, 106, 26);
    // The rectangle spans 400 to 506 across and -6 to 20 down, so it overhangs the block at the
    // top and right. Only its left edge and bottom matter to the checks below.
    view->setTitleClearance(clearance);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    auto& label = *view->titleLabel();
    const auto& metrics = label.lineMetrics();
    const auto& lines = label.lines();
    // With a single line there would be none below the clearance to check.
    ASSERT_GE(metrics.size(), 2u);
    bool wideLineBelow = false;
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        // Trailing spaces are left out, since a space at a wrap may run past the edge without any
        // visible text doing so.
        const float right = metrics[i].origin.x + lines[i]->width() - lines[i]->trailingWhitespaceWidth();
        // A line whose top is above 20 lies beside the clearance and must end by 400. The lower
        // ones may end early at a word break, so it is enough that one of them passes 400.
        if (metrics[i].bounds.minY() < clearance.maxY())
            EXPECT_LE(right, clearance.minX() + 0.5f) << i;
        else
            wideLineBelow = wideLineBelow || right > clearance.minX();
    }
    EXPECT_TRUE(wideLineBelow);
    // Shortening the first line can push words down but not pull them up, so the title may not get
    // shorter; the 1 allows for rounding.
    EXPECT_GE(view->titleLabel()->frame().height() + 1, plainHeight);
    // The last line must end inside the label, which fails if the height was measured with
    // full-width lines.
    EXPECT_LE(metrics.back().bounds.maxY(), view->titleLabel()->frame().height() + 0.5f);
}

// The flip button may sit by the title or in the attribution block, but not in both. The rows
// cover each place and the case where the owner turns the title's button down.
TEST_F(TitleViewTest, OneFlipButtonAtMost)
{
    struct Row {
        const char* name;
        bool author;
        std::optional<bool> curator;
        bool titleButton;
        bool miniButton;
    };
    for (const Row& row : std::vector<Row> {
             { "author shown: the attribution's button", true, std::nullopt, false, true },
             { "no author: the title's button", false, std::nullopt, true, false },
             { "no author, owner declines", false, false, false, false },
         }) {
        SCOPED_TRACE(row.name);
        owner->author = row.author;
        owner->curator = row.curator;
        // A new view for each row, so no button from the row before can be counted.
        auto fresh = std::make_shared<TSTitleView>(Rect(0, 0, 500, 300));
        fresh->setDelegate(owner);
        fresh->setFeed(feed());
        auto post = story(kTitleViewShort, true);
        post->setSourceURLString(QStringLiteral("https://example.com/x"));
        fresh->setItem(post);
        fresh->setTitle(post->title());
        fresh->layoutIfNeeded();
        const auto& curator = fresh->curatorButton();
        // A button that was never made counts the same as a hidden one.
        EXPECT_EQ(curator && !curator->isHidden(), row.titleButton);
        const auto& mini = fresh->primarySourceView()->miniPickButton();
        EXPECT_EQ(mini && !mini->isHidden(), row.miniButton);
    }
}

TEST_F(TitleViewTest, NoTitleAddsNoGapsAndReadsEmpty)
{
    auto post = story(kTitleViewShort, false);
    view->setItem(post);
    EXPECT_EQ(view->title(), QStringLiteral(""));
    // Needed besides the comparison above, because Qt treats a null QString as equal to an empty
    // one.
    EXPECT_FALSE(view->title().isNull());
    view->layoutIfNeeded();
    const float withoutTitle = view->sizeThatFits(platform::Size(500, 300)).height;
    view->setTitle(QStringLiteral("Rain"));
    view->layoutIfNeeded();
    const float line = view->titleLabel()->frame().height();
    // A title adds its own height and 4 points of gaps; without one, neither may be present.
    EXPECT_EQ(view->sizeThatFits(platform::Size(500, 300)).height, withoutTitle + 4 + line);
}

// A count of 0 gives the wording without a number. The two trailing spaces are part of the
// expected title.
TEST_F(TitleViewTest, AlbumButtonNamesThePhotoCount)
{
    for (const auto& [count, expected] : std::vector<std::pair<std::uint32_t, QString>> {
             { 0, QStringLiteral("Show full album  ") }, { 12, QStringLiteral("Show 12 photos  ") } }) {
        auto album = std::make_shared<TSAlbum>();
        album->setRemoteID(QStringLiteral("album"));
        album->setTotalCount(count);
        auto fresh = std::make_shared<TSTitleView>(Rect(0, 0, 500, 300));
        fresh->setDelegate(owner);
        fresh->setItem(album);
        fresh->setShowsPhotoAlbumButton(true);
        // Asking twice must be harmless: the single call with false further down still has to
        // remove the button.
        fresh->setShowsPhotoAlbumButton(true);
        ASSERT_TRUE(fresh->fullAlbumButton());
        EXPECT_EQ(fresh->fullAlbumButton()->title(), expected);
        fresh->layoutIfNeeded();
        EXPECT_EQ(fresh->fullAlbumButton()->frame().maxX(), 500);
        EXPECT_EQ(fresh->fullAlbumButton()->frame().maxY(), 300);
        fresh->fullAlbumButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        // Each row makes its own album, so the item recorded in the row before cannot satisfy this
        // check.
        EXPECT_EQ(owner->shown, album);
        fresh->setShowsPhotoAlbumButton(false);
        EXPECT_FALSE(fresh->fullAlbumButton());
    }
}

TEST_F(TitleViewTest, ASocialRowSitsTopRightTakesItsWidthFromTheTitleAndOwnsTheFlipButton)
{
    // The makers are shared by all views, so the current set is kept to be put back at the end.
    const auto saved = TSItemViewCollaborators::makers();
    auto makers = saved;
    std::shared_ptr<BarRow> made;
    // Captures made by reference, which lets the test reach the row that the view creates for
    // itself.
    makers.socialButtonRow = [&made] {
        made = std::make_shared<BarRow>();
        made->setBackgroundColor(TSColorPalette::tessaryLinkColor());
        return std::shared_ptr<TSItemSocialButtonRow>(made);
    };
    TSItemViewCollaborators::resetMakersForTesting(makers);
    owner->curator = true;
    auto post = story(kTitleViewLong, false);
    show(post);
    view->setShowsSocialButtons(true);
    view->setShowsSocialButtons(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(view->socialButtonView(), made);
    EXPECT_EQ(made->superview(), view.get());
    // The item was set before the row existed, so the view must hand it over when it creates the
    // row.
    EXPECT_EQ(made->item, post);
    view->setFrame(Rect(0, 0, 500, view->sizeThatFits(platform::Size(500, 400)).height));
    view->layoutIfNeeded();
    // The row is flush right: 500 - 160 = 340. The title keeps 14 points clear of it and so ends
    // by 326.
    EXPECT_EQ(made->frame(), Rect(340, 0, 160, 40));
    EXPECT_LE(view->titleLabel()->frame().maxX(), 500 - 160 - 14);
    EXPECT_GE(view->frame().height(), 40);
    renderForLooking(*view, QStringLiteral("title-view-social-row"));

    // A flip button in the row is the only one (the story's sharer line has none of its own here).
    platform::UserDefaults::standard()->setBool(QStringLiteral("ShowFlipButton"), false);
    // The owner's explicit yes holds even while the stored setting is off. The setting is removed
    // right after, so it cannot affect later checks.
    EXPECT_TRUE(view->shouldShowCuratorButton());
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShowFlipButton"));
    made->withCurator = true;
    // The owner still says yes here, so this shows that a flip button in the row outranks the
    // owner's answer.
    EXPECT_FALSE(view->shouldShowCuratorButton());

    view->setShowsSocialButtons(false);
    EXPECT_FALSE(view->socialButtonView());
    // The test's own pointer keeps the row alive, so its detachment can be checked after the view
    // lets go of it.
    EXPECT_FALSE(made->superview());
    // The replacement maker refers to the local made, so it must not stay installed once this test
    // has returned.
    TSItemViewCollaborators::resetMakersForTesting(saved);
}

// Has no expectations of its own; it draws the block for a person to look at. The same view is
// reused for the second story, so its height is measured again before each drawing.
TEST_F(TitleViewTest, RendersATitleBlock)
{
    auto post = story(kTitleViewLong, true, true);
    post->setHostDisplayName(QStringLiteral("The Riverside Gazette"));
    view->setShouldHyperlinkSiteAttribution(true);
    show(post);
    view->setFrame(Rect(0, 0, 500, view->sizeThatFits(platform::Size(500, 400)).height));
    view->layoutIfNeeded();
    renderForLooking(*view, QStringLiteral("title-view"));
    auto cjk = story(kTitleViewCJK, true);
    show(cjk);
    view->setFrame(Rect(0, 0, 500, view->sizeThatFits(platform::Size(500, 400)).height));
    view->layoutIfNeeded();
    renderForLooking(*view, QStringLiteral("title-view-cjk"));
}

} // namespace
