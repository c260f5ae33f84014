/*
 * Lays out the magazine panel and the two kinds of table rows in a window and checks where things
 * land, what a tap reports and what changes when the content does. Small recording delegates turn
 * taps into strings, so a test can compare them with the expected list. Layout is lazy: after a
 * change a test has to ask for layout before it reads frames. Tests that run through a table of
 * cases take each view out of the window again, and the one that sets the URL handler and a
 * default clears both at the end.
 */
#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSMagazineTableViewCell.h"
#include "magazines/TSMagazineThumbnailButton.h"
#include "magazines/TSMagazineThumbnailTableViewCell.h"
#include "magazines/TSMagazineView.h"
#include "model/TSSectionLink.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSPaperButton.h"

#include "platform/base/URL.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"

#include <QtCore/QUrlQuery>

using namespace magazinescreens;

namespace {

// Identifiers are the prefix and an index, so 3 gives m0, m1 and m2. Each call makes its list
// anew, and two calls with the same count give lists that match by identifier; the test of an
// equal list relies on this.
std::vector<std::shared_ptr<TSSection>> magazines(int count, const QString& prefix = QStringLiteral("m"))
{
    std::vector<std::shared_ptr<TSSection>> list;
    for (int i = 0; i < count; ++i) {
        auto magazine = TSSection::sectionWithIdentifier(
            prefix + QString::number(i), QStringLiteral("Magazine %1").arg(i));
        magazine->setFeedType(QStringLiteral("magazine"));
        list.push_back(magazine);
    }
    return list;
}

// Writes every event of the panel into one list, so a comparison shows both that the right event
// came and that no other came with it.
class RecordingPanelDelegate : public TSMagazineViewDelegate {
public:
    void magazineViewDidPickMagazine(TSMagazineView&, const std::shared_ptr<TSSection>& magazine) override
    {
        calls << QStringLiteral("picked ") + magazine->identifier();
    }
    void magazineViewDidTapShowAllMagazines(TSMagazineView&) override { calls << QStringLiteral("all"); }
    void magazineViewDidTapEditMagazines(TSMagazineView&) override { calls << QStringLiteral("edit"); }
    QStringList calls;
};

// Notes the magazine of the tapped cover, which the button itself has to know, as the cell hands
// over only the button.
class RecordingCellDelegate : public TSMagazineTableViewCellDelegate {
public:
    void magazineTableViewCellMagazineButtonTapped(
        TSMagazineTableViewCell&, TSMagazineThumbnailButton& button) override
    {
        tapped << button.magazine()->identifier();
    }
    QStringList tapped;
};

class MagazinePanelsTest : public MagazineScreenTest {
protected:
    // The frame starts with height 0, since the panel works out its own height in sizeThatFits.
    // The layout at the end creates the buttons, so a test can ask for them straight away.
    std::shared_ptr<TSMagazineView> panel(std::vector<std::shared_ptr<TSSection>> list, float width = 320)
    {
        auto view = std::make_shared<TSMagazineView>(platform::Rect(0, 0, width, 0));
        view->setBackgroundColor(platform::Color::white(1));
        view->setDelegate(delegate);
        view->setMagazines(std::move(list));
        window->addSubview(view);
        view->layoutIfNeeded();
        return view;
    }

    std::shared_ptr<RecordingPanelDelegate> delegate = std::make_shared<RecordingPanelDelegate>();
};

} // namespace

TEST_F(MagazinePanelsTest, TheSlotsFollowTheCountAndTheLastOneEditsOrShowsAll)
{
    // At most five covers are shown, and one more slot is for the auxiliary button; the rows are
    // those slots in threes. Three covers and the button make 4 slots and so 2 rows, five and the
    // button fill 6. With 6 magazines one no longer fits, and the button changes from editing to
    // showing all.
    const struct {
        int count;
        std::size_t covers;
        std::int32_t rows;
        const char* lastSlotSends;
    } rows[] = {
        { 1, 1, 1, "edit" },
        { 2, 2, 1, "edit" },
        { 3, 3, 2, "edit" },
        { 5, 5, 2, "edit" },
        { 6, 5, 2, "all" },
        { 9, 5, 2, "all" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        delegate->calls.clear();
        const auto view = panel(magazines(row.count));
        EXPECT_EQ(view->buttonsForMagazines().size(), row.covers);
        EXPECT_EQ(view->magazineRowsToDisplay(), row.rows);
        ASSERT_TRUE(view->auxiliaryButton());
        const float width = view->magazineWidth();
        const float margin = TSMagazineView::marginMagazines();
        const platform::Rect grid = view->gridFrame();
        // The auxiliary button takes the slot after the last cover.
        const auto slot = std::int32_t(row.covers);
        EXPECT_NEAR(view->auxiliaryButton()->frame().origin.x,
            grid.origin.x + (width + margin) * float(slot % 3), 0.01);
        EXPECT_NEAR(view->auxiliaryButton()->frame().origin.y,
            grid.origin.y + (view->magazineHeight() + margin) * float(slot / 3), 0.01);
        // The panel fits its rows.
        const platform::Size fitted = view->sizeThatFits(platform::Size(320, 0));
        // The height has to reach the bottom of the last row but stay less than one cover's height
        // beyond it, so an empty extra row would be noticed.
        EXPECT_GE(fitted.height, view->auxiliaryButton()->frame().maxY());
        EXPECT_LT(fitted.height, view->auxiliaryButton()->frame().maxY() + view->magazineHeight());
        EXPECT_TRUE(view->magazinesHelpButton()->isHidden());
        EXPECT_TRUE(view->bottomLineView()->isHidden());

        view->auxiliaryButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_EQ(delegate->calls, QStringList { row.lastSlotSends });
        // The window lives on through the loop, so each panel is removed before the next is added.
        view->removeFromSuperview();
    }
}

TEST_F(MagazinePanelsTest, EachMagazineShowsOnceAndOneWithoutAnIdentifierNotAtAll)
{
    // Six entries go in and three come out: the second m1 repeats an identifier, one has none, and
    // one is null.
    auto list = magazines(3);
    list.push_back(TSSection::sectionWithIdentifier(QStringLiteral("m1"), QStringLiteral("Again")));
    list.push_back(TSSection::sectionWithIdentifier(QString(), QStringLiteral("Nameless")));
    list.push_back(nullptr);
    const auto view = panel(list);
    ASSERT_EQ(view->magazinesToDisplay().size(), 3u);
    EXPECT_EQ(view->buttonsForMagazines().size(), 3u);

    // A cover tells which magazine it shows.
    const auto& cover = view->buttonsForMagazines().at(QStringLiteral("m2"));
    cover->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->calls, QStringList { "picked m2" });
}

TEST_F(MagazinePanelsTest, AnEqualListKeepsTheButtonsAndAnotherRebuildsThem)
{
    const auto view = panel(magazines(2));
    // Copies of the pointers, not references into the panel. They keep the old buttons alive, so a
    // new button cannot happen to have the same address and be taken for the old one.
    const auto cover = view->buttonsForMagazines().at(QStringLiteral("m0"));
    const auto edit = view->auxiliaryButton();

    // A list made anew with the same identifiers. The panel must see it as equal and keep its
    // buttons.
    view->setMagazines(magazines(2));
    view->layoutIfNeeded();
    EXPECT_EQ(view->buttonsForMagazines().at(QStringLiteral("m0")), cover);
    EXPECT_EQ(view->auxiliaryButton(), edit);

    view->setMagazines(magazines(6));
    // Checked before the layout: the old covers leave the panel as soon as the new list is set,
    // and only the new ones wait for layout.
    EXPECT_FALSE(cover->superview());
    view->layoutIfNeeded();
    EXPECT_NE(view->buttonsForMagazines().at(QStringLiteral("m0")), cover);
    ASSERT_TRUE(view->auxiliaryButton());
    EXPECT_NE(view->auxiliaryButton(), edit) << "six magazines need the all-magazines button";
    EXPECT_EQ(view->auxiliaryButton()->titleForState(platform::ControlStateNormal),
        TSLocString(QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST_ALL_MAGAZINES_BUTTON_TITLE")));
}

// The empty panel is a layout of its own: help button in the top right corner, message to its
// left, line below, and neither covers nor an auxiliary button.
TEST_F(MagazinePanelsTest, WithoutMagazinesItSaysSoBesideTheHelpButton)
{
    const auto view = panel({});
    const platform::Rect content = view->contentFrame();
    const auto help = view->magazinesHelpButton();
    EXPECT_FALSE(help->isHidden());
    EXPECT_EQ(help->frame().maxX(), content.maxX());
    EXPECT_EQ(help->frame().origin.y, content.origin.y);
    const auto title = view->magazinesTitleLabel();
    EXPECT_EQ(title->text(), TSLocString(QStringLiteral("CONTENT_GUIDE_USER_HAS_NO_MAGAZINES_MESSAGE")));
    // The message must end before the button begins, or a long translation would run under it.
    EXPECT_LE(title->frame().maxX(), help->frame().origin.x);
    EXPECT_FALSE(view->bottomLineView()->isHidden());
    EXPECT_GT(view->bottomLineView()->frame().origin.y, help->frame().maxY());
    EXPECT_TRUE(view->buttonsForMagazines().empty());
    EXPECT_FALSE(view->auxiliaryButton());

    // The help button opens the configured page in the application's lightbox, and nothing
    // without one.
    QStringList opened;
    // The handler belongs to the shared application and refers to a local list, so it has to be
    // cleared before the test returns.
    platform::Application::shared().setOpenURLHandler([&](const platform::URL& url) {
        opened << url.absoluteString();
        return true;
    });
    // Starts from an unset address, whatever was stored before, so the first tap tests the case
    // without a page.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("MagazinesHelpURLString"));
    help->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(opened.isEmpty());
    // The address has "&" and "=" of its own. Put into the lightbox link unescaped, "&b=2" would
    // be read as a second parameter and the page address would end at "a=1"; the decoded value
    // below must be whole.
    platform::UserDefaults::standard()->setObject(QStringLiteral("MagazinesHelpURLString"),
        platform::Value(QStringLiteral("https://help.example/magazines?a=1&b=2")));
    help->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.front());
    EXPECT_EQ(url.scheme(), QStringLiteral("tessary"));
    EXPECT_EQ(url.host().toLower(), QStringLiteral("showlightbox"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
        QStringLiteral("https://help.example/magazines?a=1&b=2"));
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("MagazinesHelpURLString"));
    platform::Application::shared().setOpenURLHandler({});
}

TEST_F(MagazinePanelsTest, ACoverRowPlacesWhatFitsAndAlwaysTheFirst)
{
    const struct {
        // Covers are 80 wide with 10 between them, so they start at 0, 90 and 180 and the third
        // ends at 260. A width of 260 just holds three and 259 only two; 50 is less than one
        // cover, and the first is placed nevertheless.
        float width;
        std::vector<float> xs;
    } rows[] = {
        { 300, { 0, 90, 180 } },
        { 260, { 0, 90, 180 } }, // the third ends on the edge
        { 259, { 0, 90 } },
        { 50, { 0 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        auto cell = std::make_shared<TSMagazineTableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("magazines"));
        const auto cellDelegate = std::make_shared<RecordingCellDelegate>();
        cell->setDelegate(cellDelegate);
        // Five are given although three is the most expected, so it is the width and not the
        // number of magazines that sets the limit.
        cell->setMagazines(magazines(5));
        showView(cell, platform::Size(row.width, 140));
        std::vector<float> xs;
        // The cell has views for covers that found no room as well; only those with a superview
        // are on show.
        for (const auto& cover : cell->magazineViews())
            if (cover->superview())
                xs.push_back(cover->frame().origin.x);
        EXPECT_EQ(xs, row.xs);
        cell->magazineViews().front()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_EQ(cellDelegate->tapped, QStringList { "m0" });
        cell->removeFromSuperview();
    }
}

TEST_F(MagazinePanelsTest, ACoverRowsTitleDividerAndSubtitleStackAndTheSubtitleMayLink)
{
    auto cell = std::make_shared<TSMagazineTableViewCell>(
        platform::TableViewCellStyle::Default, QStringLiteral("magazines"));
    // The bottom inset of 10 comes back in the height check below, where the subtitle's end plus
    // 10 must give the fitted height to within 1.
    cell->setInsets(platform::EdgeInsets(10, 10, 10, 10));
    cell->setTitle(QStringLiteral("Flipped into"));
    cell->setShowDividerLine(true);
    cell->setSubtitle(QStringLiteral("by Ann"));
    cell->setSubtitleURLString(QStringLiteral("tessary://showProfile?id=1"));
    cell->setMagazines(magazines(2));
    // The height is asked for before the cell has been shown, as a table does, so measuring and
    // layout have to agree.
    const platform::Size fitted = cell->sizeThatFits(platform::Size(320, 0));
    showView(cell, platform::Size(320, fitted.height));
    const auto& subtitle = cell->subtitleLabel();
    ASSERT_TRUE(subtitle);
    const auto& first = cell->magazineViews().front();
    EXPECT_EQ(first->frame().size, platform::Size(80, 100));
    EXPECT_EQ(subtitle->frame().origin.y, first->frame().maxY() + 6);
    EXPECT_NEAR(subtitle->frame().maxY() + 10, fitted.height, 1);
    auto text = subtitle->attributedStringCreatingIfNecessary();
    EXPECT_EQ(text->urlAtLocation(0), QStringLiteral("tessary://showProfile?id=1"));
    EXPECT_EQ(text->color(), TSColorPalette::tessaryLinkColor());

    // Without a link the subtitle is plain text, and without a title there is no divider either.
    cell->setSubtitleURLString(QString());
    cell->setTitle(QString());
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    // The text is fetched again, because the one from before describes the subtitle with its link.
    text = subtitle->attributedStringCreatingIfNecessary();
    EXPECT_TRUE(text->urlAtLocation(0).isNull()) << "a reused row drops its old link";
    EXPECT_EQ(text->color(), TSColorPalette::textColor());
    // The divider was switched on above and not switched off since. It is the empty title that
    // hides it, and the height shrinks accordingly.
    EXPECT_FALSE(cell->shouldShowDividerLine());
    EXPECT_LT(cell->sizeThatFits(platform::Size(320, 0)).height, fitted.height);
}

// The avatar sits 10 to the right of the cover. With a name, the byline goes beside the avatar and
// the description starts 8 below it; without one, the description moves up into the byline's
// place.
TEST_F(MagazinePanelsTest, AMagazineRowPutsTheBylineBesideTheAvatarAndTheTextUnderIt)
{
    EXPECT_EQ(TSMagazineThumbnailTableViewCell::preferredHeight(), 145);
    // Both cases have an author; only the display name is empty in the second. So it is the name,
    // not the author, that decides the layout.
    for (const bool named : { true, false }) {
        SCOPED_TRACE(named);
        auto magazine = TSSection::sectionWithIdentifier(QStringLiteral("m"), QStringLiteral("Greens"));
        auto author = std::make_shared<TSAuthor>();
        author->setDisplayName(named ? QStringLiteral("Ann") : QString());
        magazine->setAuthor(author);
        magazine->setSummary(QStringLiteral("Leaves and roots"));
        magazine->setMagazineMetricStrings(
            platform::Value::Array { QStringLiteral("12 articles"), QStringLiteral("3 readers") }.build());
        auto cell = std::make_shared<TSMagazineThumbnailTableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("row"));
        cell->setMagazine(magazine);
        showView(cell, platform::Size(320, TSMagazineThumbnailTableViewCell::preferredHeight()));
        const auto& cover = cell->magazineButton();
        EXPECT_FALSE(cover->isEnabled()) << "the row takes the tap";
        EXPECT_EQ(cover->frame().size, platform::Size(100, 125));
        const auto& avatar = cell->authorAvatarView();
        EXPECT_EQ(avatar->frame().origin.x, cover->frame().maxX() + 10);
        const auto& description = cell->descriptionLabel();
        ASSERT_TRUE(description);
        if (named) {
            ASSERT_TRUE(cell->authorLabel());
            EXPECT_FALSE(cell->authorLabel()->isHidden());
            EXPECT_EQ(cell->authorLabel()->frame().origin.x, avatar->frame().maxX() + 10);
            EXPECT_EQ(description->frame().origin.x, cover->frame().maxX() + 10);
            EXPECT_EQ(description->frame().origin.y, avatar->frame().maxY() + 8);
        } else {
            // Either is allowed, since the label may be created only when there is a name to show.
            EXPECT_TRUE(!cell->authorLabel() || cell->authorLabel()->isHidden());
            EXPECT_EQ(description->frame().origin.x, avatar->frame().maxX() + 10);
            EXPECT_EQ(description->frame().origin.y, avatar->frame().origin.y);
        }
        ASSERT_TRUE(cell->metricsLabel());
        // Each metric goes on a line of its own, in the order given.
        EXPECT_EQ(cell->metricsLabel()->text(), QStringLiteral("12 articles\n3 readers"));
        EXPECT_EQ(cell->metricsLabel()->frame().origin.y, description->frame().maxY() + 8);
        cell->removeFromSuperview();
    }
}

// Draws the views for a person to look at and compares nothing, so it notices only failures that
// stop the drawing.
TEST_F(MagazinePanelsTest, RenderThePanelAndTheCells)
{
    const auto render = [&](const std::shared_ptr<platform::View>& view, const char* name) {
        testsupport::renderForLooking(*view, name);
    };
    auto full = panel(magazines(7));
    // The helper leaves the panel with height 0, so it gets its fitted height here; otherwise
    // there would be no area to draw.
    full->setFrame(platform::Rect(0, 0, 320, full->sizeThatFits(platform::Size(320, 0)).height));
    full->layoutIfNeeded();
    render(full, "magazine-panel-full");
    auto empty = panel({});
    empty->setFrame(platform::Rect(0, 0, 320, empty->sizeThatFits(platform::Size(320, 0)).height));
    empty->layoutIfNeeded();
    render(empty, "magazine-panel-empty");

    auto cell = std::make_shared<TSMagazineTableViewCell>(
        platform::TableViewCellStyle::Default, QStringLiteral("magazines"));
    cell->setInsets(platform::EdgeInsets(10, 10, 10, 10));
    cell->setTitle(QStringLiteral("Flipped into"));
    cell->setShowDividerLine(true);
    cell->setSubtitle(QStringLiteral("by Ann and 2 others"));
    cell->setSubtitleURLString(QStringLiteral("tessary://showProfile?id=1"));
    cell->setMagazines(magazines(4));
    showView(cell, platform::Size(320, cell->sizeThatFits(platform::Size(320, 0)).height));
    render(cell, "magazine-cover-row");
}

// As the social lists' row of covers, the cell shows what the comments give it, without a divider,
// and a tapped cover goes to the list with the magazine it shows.
TEST_F(MagazinePanelsTest, ACoverRowInTheSocialListsReportsTheTappedMagazine)
{
    auto cell = std::make_shared<TSMagazineTableViewCell>(
        platform::TableViewCellStyle::Default, QStringLiteral("kTSMagazineCellIdentifier"));
    std::vector<std::shared_ptr<TSSectionLink>> links;
    for (const char* name : { "Greens", "Roots" }) {
        auto link = std::make_shared<TSSectionLink>();
        // The part after the first slash is itself escaped: %2F stands for a slash inside the
        // identifier.
        link->setIdentifier(QStringLiteral("tessary/magazine%2F") + QString::fromLatin1(name));
        link->setDisplayName(QString::fromLatin1(name));
        links.push_back(link);
    }
    std::vector<std::shared_ptr<TSSection>> tapped;
    // The same cell, used through the interface the social lists know, so the test goes the way
    // those lists go.
    TSMagazinesRow& row = *cell;
    row.setMagazineTapped([&](const std::shared_ptr<TSSection>& magazine) { tapped.push_back(magazine); });
    // Switched on beforehand, so the later check shows that showMagazines turns the divider off
    // and does not merely find it off.
    cell->setShowDividerLine(true);
    row.showMagazines(links, QStringLiteral("Flipped into"), QStringLiteral("by Ann"), QString(),
        platform::EdgeInsets(10, 10, 10, 10));
    showView(cell, platform::Size(320, cell->sizeThatFits(platform::Size(320, 0)).height));
    EXPECT_FALSE(cell->shouldShowDividerLine());
    ASSERT_EQ(cell->magazineViews().size(), 2u);
    // Calls the tap handler directly with the last cover, so a handler that reported the first
    // magazine whatever was tapped would fail.
    cell->magazineButtonTapped(cell->magazineViews().back().get());
    ASSERT_EQ(tapped.size(), 1u);
    // The pointers are compared: the tap must hand back the very link that was passed in, not an
    // equal one built from it.
    EXPECT_EQ(tapped.front(), links.back());
    cell->removeFromSuperview();
}
