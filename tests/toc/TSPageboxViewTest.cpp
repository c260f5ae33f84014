/*
 * Lays out a box of section buttons from a group's render hints and checks the frames, colours and
 * tap reports that result. Test data flows one way: hint() and group() build a section group,
 * layOut() hands it to the pagebox and forces a layout, and the tests then read the buttons back.
 * Taps are sent straight to the buttons as control events and end up either in RecordingDelegate
 * or in the URL handler that the fixture installs. That handler is application-wide state, so
 * TearDown has to undo it.
 */
#include "toc/TSPageboxView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "platform/base/URL.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "toc/TSPageBoxMoreButton.h"
#include "toc/TSPageboxListButton.h"
#include "toc/TSSectionTileButton.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

#include "support/ExpectAssertions.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Keeps the reported sections in tap order, null ones included, so a test can tell a tap without a
// section from no tap.
class RecordingDelegate : public TSPageboxViewDelegate {
public:
    void didTapShowSection(TSPageboxView&, const std::shared_ptr<TSSection>& section) override
    {
        sections.push_back(section);
    }
    void didTapMoreButton(TSPageboxView&) override { ++moreTaps; }
    std::vector<std::shared_ptr<TSSection>> sections;
    int moreTaps = 0;
};

class TSPageboxViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // Only this first pagebox gets the delegate. A test that replaces pagebox must set it
        // again before it can count taps.
        pagebox->setDelegate(delegate);
        // The handler captures the fixture, so it must be replaced before the fixture goes away.
        // It records the address and returns true, and nothing is really opened.
        platform::Application::shared().setOpenURLHandler([this](const platform::URL& url) {
            opened.push_back(url.absoluteString());
            return true;
        });
    }
    void TearDown() override
    {
        // Pending layer changes are flushed and given a second of clock time while the pagebox
        // still exists; only then is it released.
        platform::Transaction::flush();
        advance(1);
        pagebox.reset();
        platform::Application::shared().setOpenURLHandler({});
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }

    // Builds a group with count sections, numbered from 0 in identifier and name. The given hint
    // comes first in the list; sidebar adds a second one of type "sidebar", which the tests that
    // look at the more button ask for.
    std::shared_ptr<TSSectionGroup> group(Value::Dictionary hint, int count, bool sidebar = false)
    {
        auto g = std::make_shared<TSSectionGroup>();
        g->setDisplayName(QStringLiteral("Around the web"));
        Value::Array hints;
        hints.append(hint.build());
        if (sidebar)
            hints.append(Value::Dictionary { { QStringLiteral("type"), QStringLiteral("sidebar") } }.build());
        g->setRenderHints(hints.build());
        std::vector<std::shared_ptr<TSSection>> sections;
        for (int i = 0; i < count; ++i) {
            auto s = TSSection::sectionWithIdentifier(
                QStringLiteral("sid/pagebox/%1").arg(i), QStringLiteral("Section %1").arg(i));
            s->setRowDisplayName(QStringLiteral("Section %1").arg(i));
            sections.push_back(s);
        }
        g->setSections(sections);
        return g;
    }

    // The group and frame are set before layoutSubviews() is called directly, so the buttons can
    // be read as soon as this returns. Settings that affect the layout, such as the selected
    // section or the inset, go in before this call.
    void layOut(const std::shared_ptr<TSSectionGroup>& g, float width, float height)
    {
        pagebox->setSectionGroup(g);
        pagebox->setFrame(platform::Rect(0, 0, width, height));
        pagebox->layoutSubviews();
    }

    // Writes a picture at scale 2 for a person to look at, and does nothing unless the environment
    // variable names a folder. No test result depends on it.
    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        if (const auto image = pagebox->snapshotImage(2, true))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    // A null string leaves the "type" key out altogether, which is how the table below gets its
    // row without a type. An empty but non-null string would still be stored.
    static Value::Dictionary hint(const QString& type)
    {
        Value::Dictionary d;
        if (!type.isNull())
            d.set(QStringLiteral("type"), type);
        return d;
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<TSPageboxView> pagebox = std::make_shared<TSPageboxView>();
    std::vector<QString> opened;
};

} // namespace

TEST_F(TSPageboxViewTest, RenderHintTypeChoosesTilesOrRows)
{
    // Both grid types give tiles; an unknown type and a missing one fall back to the list.
    struct Row {
        const char* type;
        TSPageboxView::Style style;
    } rows[] = { { "pageboxGrid", TSPageboxView::Grid }, { "pageboxProfile", TSPageboxView::Grid },
        { "pageboxList", TSPageboxView::List }, { "somethingElse", TSPageboxView::List },
        { nullptr, TSPageboxView::List } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type ? row.type : "(none)");
        layOut(group(hint(row.type ? QString::fromLatin1(row.type) : QString()), 2), 400, 400);
        EXPECT_EQ(pagebox->style(), row.style);
        ASSERT_EQ(pagebox->sectionButtons().size(), 2u);
        const bool tiles = dynamic_cast<TSSectionTileButton*>(pagebox->sectionButtons()[0].get()) != nullptr;
        EXPECT_EQ(tiles, row.style == TSPageboxView::Grid);
        // The next row starts from a fresh view, so no style or buttons carry over from this one.
        pagebox = std::make_shared<TSPageboxView>();
    }
}

TEST_F(TSPageboxViewTest, GridFillsColumnsAndRowsAndTrimsWhatDoesNotFit)
{
    // 400 wide: 3 columns of floor((400 - 16) / 3) = 128; the rows share the height under the title.
    layOut(group(hint(QStringLiteral("pageboxGrid")), 8, true), 400, 300);
    const auto& title = pagebox->titleLabel();
    ASSERT_TRUE(title);
    const float top = title->frame().maxY() + 10;
    // Two rows of 120 need 240 below top, so this holds while the title ends at 50 or higher up.
    // The assertion stops the test if a taller title breaks the sums that follow.
    const std::uint32_t rows = std::uint32_t((300 - top) / 120);
    ASSERT_EQ(rows, 2u);
    // Two rows have one gap of 8 between them; what is left is halved and rounded down.
    const float tileHeight = std::floor((300 - top - 8) / 2);
    const auto& buttons = pagebox->sectionButtons();
    // 3 columns by 2 rows hold 6 of the 8 sections.
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(buttons[0]->frame(), platform::Rect(0, top, 128, tileHeight));
    // Tiles fill row by row, so index 4 is the second tile of the second row: x = 128 + 8 = 136.
    EXPECT_EQ(buttons[4]->frame(), platform::Rect(136, top + tileHeight + 8, 128, tileHeight));
    // Two sections did not fit, the group has more to show: the more button is there.
    ASSERT_TRUE(pagebox->moreButton());
    EXPECT_FALSE(pagebox->moreButton()->isHidden());
    EXPECT_EQ(pagebox->moreButton()->frame().maxX(), 400);
    render(QStringLiteral("pagebox-grid"));

    // In landscape the set counts swap: 2 columns x 1 row become 1 column x 2 rows.
    pagebox->setPortraitTileColumnCount(2);
    pagebox->setPortraitTileRowCount(1);
    EXPECT_EQ(pagebox->columnCountForRect(platform::Rect(0, 0, 400, 300)), 1u);
    EXPECT_EQ(pagebox->rowCountForRect(platform::Rect(0, 0, 400, 300)), 2u);
    // The rect passed in decides the orientation, not the view's own frame, which is still 400 by
    // 300 here.
    EXPECT_EQ(pagebox->columnCountForRect(platform::Rect(0, 0, 300, 400)), 2u);
}

TEST_F(TSPageboxViewTest, GridTooSmallForATileShowsNoneInsteadOfDividingByZero)
{
    // At 100 wide not even one column fits. The sections are then left out, but the more button
    // still gives a way to them.
    layOut(group(hint(QStringLiteral("pageboxGrid")), 3, true), 100, 300);
    EXPECT_EQ(pagebox->columnCountForRect(platform::Rect(0, 0, 100, 300)), 0u);
    EXPECT_TRUE(pagebox->sectionButtons().empty());
    EXPECT_FALSE(pagebox->moreButton()->isHidden());
}

TEST_F(TSPageboxViewTest, ListRowsMarkTheSelectedSectionAndKeepDefaultColoursForBadHints)
{
    auto h = hint(QStringLiteral("pageboxList"));
    // One unreadable colour and one good one: each key is judged by itself, so the background
    // keeps its default while the text turns red.
    h.set(QStringLiteral("backgroundColor"), QStringLiteral("not a colour"));
    h.set(QStringLiteral("textColor"), QStringLiteral("FF0000"));
    auto g = group(h, 20, true);
    pagebox->setSelectedSection(g->sections()[1]);
    pagebox->setContentInset(16);
    layOut(g, 320, 400);

    EXPECT_EQ(pagebox->pageboxBackgroundColor(), TSColorPalette::pageboxListBackgroundColor());
    EXPECT_EQ(pagebox->pageboxListTextColor(), platform::Color::fromRGBHex(0xFF0000));
    EXPECT_EQ(pagebox->backgroundView()->backgroundColor(), TSColorPalette::pageboxListBackgroundColor());

    const auto& buttons = pagebox->sectionButtons();
    ASSERT_GT(buttons.size(), 2u);
    ASSERT_LT(buttons.size(), 20u); // more rows than fit
    // The selected row is disabled, so it stands apart from its neighbours in state as well as in
    // font.
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_GT(buttons[1]->titleLabel()->font()->pointSize(), 0);
    EXPECT_NE(buttons[1]->titleLabel()->font(), buttons[0]->titleLabel()->font());
    // Rows stack at the row height; only the last shows its bottom divider.
    EXPECT_EQ(buttons[1]->frame().minY(), buttons[0]->frame().maxY());
    // The unchecked cast relies on the list style building its rows as TSPageboxListButton.
    auto* last = static_cast<TSPageboxListButton*>(buttons.back().get());
    EXPECT_FALSE(last->hideBottomDivider());
    EXPECT_TRUE(static_cast<TSPageboxListButton*>(buttons[0].get())->hideBottomDivider());
    // Rows stop above the more button, so the space it takes is not available to them.
    EXPECT_LE(last->frame().maxY(), pagebox->moreButton()->frame().minY());
    EXPECT_FALSE(pagebox->moreButton()->isHidden());
    render(QStringLiteral("pagebox-list"));
}

TEST_F(TSPageboxViewTest, TapsReportSectionsAndTheMoreButton)
{
    layOut(group(hint(QStringLiteral("pageboxList")), 2, true), 320, 600);
    const auto& buttons = pagebox->sectionButtons();
    buttons[1]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(delegate->sections.size(), 1u);
    EXPECT_EQ(delegate->sections[0], pagebox->sectionGroup()->sections()[1]);

    {
        // Clearing a row's section and tapping it is expected to raise one assertion; the block
        // keeps that allowance to these two calls.
        testsupport::ExpectAssertions expected(1);
        static_cast<TSPageboxListButton*>(buttons[0].get())->setSection(nullptr);
        buttons[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    }
    ASSERT_EQ(delegate->sections.size(), 2u);
    // The tap is still reported, with a null section, so a delegate has to cope with null.
    EXPECT_EQ(delegate->sections[1], nullptr);

    pagebox->moreButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->moreTaps, 1);
}

TEST_F(TSPageboxViewTest, LinkButtonOpensOnlyWebAndMailAddresses)
{
    struct Row {
        const char* url;
        bool opens;
    } rows[] = { { "https://news.example.test/follow", true }, { "mailto:desk@example.test", true },
        { "javascript:alert(1)", false }, { "file:///etc/passwd", false }, { "tessary://signOut", false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // The handler appends to this list, so it is emptied to make the count below belong to
        // this row alone.
        opened.clear();
        auto h = hint(QStringLiteral("pageboxList"));
        h.set(QStringLiteral("showLinkButton"), true);
        h.set(QStringLiteral("linkButtonTitle"), QStringLiteral("Follow us"));
        h.set(QStringLiteral("linkButtonURL"), QString::fromLatin1(row.url));
        pagebox = std::make_shared<TSPageboxView>();
        layOut(group(h, 2), 320, 600);
        EXPECT_EQ(pagebox->linkButtonStyle(), TSPageboxView::CustomLink);
        // The button is there for every address in the table, even those that do not open; the
        // difference shows only at the tap.
        ASSERT_TRUE(pagebox->linkButton());
        EXPECT_EQ(pagebox->linkButton()->title(), QStringLiteral("Follow us"));
        pagebox->linkButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        // The handler records whatever it is given, so a count of 0 means the address never
        // reached it.
        EXPECT_EQ(opened.size(), row.opens ? 1u : 0u);
    }
}
