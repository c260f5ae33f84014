/*
 * Presents the quick search overlay in a real window at tablet and phone sizes and checks its
 * layout, timing, results and logging. Typing a term sends it through the overlay to a results
 * picker, which shows the user's own sections together with those of a local HTTP server. A picked
 * section or the end of a search goes back to a delegate, which a recorder turns into strings. The
 * overlay reports but does not close itself, so the tests dismiss it. Device kind and interface
 * type are set before presenting, since the overlay takes its form from them.
 */
#include "GuideTestSupport.h"

#include "guide/TSContentGuideDataSource.h"
#include "guide/TSPopularSearchesPicker.h"
#include "guide/TSQuickSearchPresentationController.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSearchBar.h"
#include "guide/TSSectionTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSSectionManager.h"
#include "platform/graphics/Font.h"
#include "ui/TSButton.h"
#include "ui/TSPaperButton.h"
#include "ui/TSSectionPickerSectionHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/RecordingUsage.h"
#include "support/ui/RenderForLooking.h"
#include "usage/TSUsageEventV1.h"

#include <gtest/gtest.h>

using guidetest::GuideTest;

namespace {

// Puts picks and endings into one list, so their order is kept as well. A pick reads
// "identifier|term|exit path", for example "local/sport|sp|QS", and an ending reads "finish".
class QuickSearchOverlayRecorder : public TSSearchPresentationControllerDelegate {
public:
    void searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController&,
        const std::shared_ptr<TSSection>& section, const QString& term, const QString& exitPath) override
    {
        events << section->identifier() + QLatin1Char('|') + term + QLatin1Char('|') + exitPath;
    }
    void searchPresentationControllerDidFinishSearching(TSQuickSearchPresentationController&) override
    {
        events << QStringLiteral("finish");
    }
    QStringList events;
};

} // namespace

class QuickSearchOverlayTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        // Has to agree with the user id in the route below.
        TSUser::currentUser()->setUserId(7);
        server.server().Get(
            "/v1/social/sectionSearch/7", [](const httplib::Request& request, httplib::Response& response) {
                const std::string q = request.get_param_value("q");
                // The full search (no categories asked for) finds one more.
                const std::string more = request.has_param("categories")
                    ? std::string()
                    : resultLine("server/more-" + q, "More " + q, "Topics", "Found", 2);
                // For "sp" the quick search gets "Server sp", while the full search, which sends
                // no categories, gets "More sp" as well.
                response.set_content(
                    resultLine("server/" + q, "Server " + q, "Topics", "Found", 3) + more + "{}\n",
                    "application/json");
            });
        // The two names are chosen so that queries tell them apart: "sp" finds both, "spo" just
        // Sport and "spa" just Space.
        TSUser::currentUser()->addTOCSections(
            TSUser::SectionList { section(QStringLiteral("local/sport"), QStringLiteral("Sport")),
                section(QStringLiteral("local/space"), QStringLiteral("Space")) });
    }
    void TearDown() override
    {
        // Some tests drop the overlay or never create it, hence the null checks. An overlay still
        // on screen is dismissed without animation, so no running animation outlives it, and this
        // happens before its window goes.
        if (overlay)
            overlay->dismissQuickSearchAnimated(false);
        overlay.reset();
        if (window)
            window->setHidden(true);
        window.reset();
        GuideTest::TearDown();
    }
    // Builds a new window and a new overlay on each call, so a test that presents twice has to
    // dismiss the first overlay itself. Afterwards bar holds the frame the search box was asked to
    // take.
    void present(platform::Size size)
    {
        window = platform::Window::create(platform::Rect(platform::Point(), size));
        window->makeKeyAndVisible();
        overlay = std::make_shared<TSQuickSearchPresentationController>();
        overlay->setDelegate(recorder);
        // At 1024 wide the bar is 360 wide and starts at 654; at 375 wide it is 355 wide and
        // starts at 10. Both leave 10 at the right edge.
        const float width = std::min(360.0f, size.width - 20);
        bar = platform::Rect(size.width - width - 10, 20, width, 36);
        // The box starts as a square of 36 at the right end of the bar and grows to the bar's full
        // width.
        overlay->presentQuickSearch(platform::Rect(bar.maxX() - 36, 20, 36, 36), bar, window, true, true);
        // Lets the opening animations run before the layout, so the tests read frames at rest.
        advance(0.5);
        window->layoutIfNeeded();
    }
    // Sets the term and returns once its results are complete, so callers can look at rows
    // straight away.
    void type(const QString& text)
    {
        overlay->setSearchTerm(text);
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] {
                // Asked for anew in each round, because the results picker may not exist when the
                // wait begins.
                const auto results = overlay->resultsSectionPicker();
                // An idle controller is not enough: the progress text must be gone and at least
                // one group be there, or the rows could still change under the test.
                return results && !results->quickSearchController()->isSearching()
                    && results->additionalProgressCellText().isEmpty() && results->numberOfGroups() > 0;
            },
            10));
        advance(0.1);
        window->layoutIfNeeded();
    }

    std::shared_ptr<QuickSearchOverlayRecorder> recorder = std::make_shared<QuickSearchOverlayRecorder>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSQuickSearchPresentationController> overlay;
    platform::Rect bar;
};

TEST_F(QuickSearchOverlayTest, PopularSearchesShowUntilTextIsTypedAndAPickHandsTheSectionOn)
{
    present(platform::Size(1024, 768));
    EXPECT_TRUE(overlay->isPresented());
    // On a tablet the box fills the whole requested frame. On a phone the Cancel button takes a
    // part of it.
    EXPECT_EQ(overlay->searchBar()->frame(), bar);
    EXPECT_FALSE(overlay->popularSearchesPicker()->isHidden());
    EXPECT_FLOAT_EQ(overlay->popularSearchesPicker()->frame().size.height,
        TSQuickSearchPresentationController::kPopularSearchesHeight);
    // On a tablet the panel reaches the right edge.
    EXPECT_FLOAT_EQ(overlay->panel()->frame().maxX(), 1024);
    testsupport::renderForLooking(*window, QStringLiteral("guide-quick-search-empty-tablet"));

    // A popular search goes into the field.
    const auto& examples = overlay->popularSearchesPicker()->categoryExampleButtons();
    // The examples come from the guide, which may offer none, so this step is skipped for an empty
    // list.
    if (!examples.empty()) {
        const QString term = examples.front()->titleForState(platform::ControlStateNormal);
        // Goes through the button's touch event, so the way from the button to the search field is
        // tested as well.
        examples.front()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_EQ(overlay->searchText(), term);
    }

    type(QStringLiteral("sp"));
    EXPECT_TRUE(overlay->popularSearchesPicker()->isHidden());
    const auto results = overlay->resultsSectionPicker();
    QStringList names;
    // Runs until a row has no section. Row 0 is a heading for this query, so a heading must yield
    // a section here too; otherwise the loop would end with no names.
    for (std::size_t row = 0;
         auto section = results->sectionAtIndexPath(platform::IndexPath::forRow(std::int32_t(row), 0)); ++row)
        names << section->displayName();
    // Checks for single names and not for the whole list, because headings are among the rows.
    EXPECT_TRUE(names.contains(QStringLiteral("Sport"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Space")));
    EXPECT_TRUE(names.contains(QStringLiteral("Server sp")));
    testsupport::renderForLooking(*window, QStringLiteral("guide-quick-search-results-tablet"));

    const auto sport = results->sectionWithIdentifier(QStringLiteral("local/sport"));
    ASSERT_TRUE(sport);
    // The event that follows carries the typed term "sp" and the exit path "QS" beside the
    // section's identifier.
    results->didSelectSection(sport);
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("local/sport|sp|QS") });
    EXPECT_TRUE(overlay->isPresented()) << "the delegate dismisses the overlay";

    // The veil ends the search as soon as a finger lands on it.
    recorder->events.clear();
    // Touch down is sent alone, with no touch up after it, so the veil must react to the press
    // itself.
    overlay->dismissLayer()->sendActionsForControlEvents(platform::ControlEventTouchDown);
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("finish") });
}

TEST_F(QuickSearchOverlayTest, AResumedSearchKeepsItsTextWithinTheHourAndNotAfter)
{
    present(platform::Size(1024, 768));
    type(QStringLiteral("space"));
    overlay->dismissQuickSearchAnimated(true);
    // An animated dismissal takes the overlay out of its superview at the end, so time has to pass
    // before the next two checks.
    advance(0.5);
    EXPECT_FALSE(overlay->isPresented());
    EXPECT_EQ(overlay->superview(), nullptr);
    // The same overlay object is presented again, since the kept text lives in it. Half a unit of
    // clock time has passed, far less than kKeepResultsInterval.
    overlay->presentQuickSearch(bar, bar, window, true, false);
    EXPECT_EQ(overlay->searchText(), QStringLiteral("space"));
    overlay->dismissQuickSearchAnimated(false);
    // One more than the interval puts the next presentation just past the limit, where the text
    // must be gone.
    testsupport::VirtualClockTest::advance(TSQuickSearchPresentationController::kKeepResultsInterval + 1);
    overlay->presentQuickSearch(bar, bar, window, true, false);
    EXPECT_TRUE(overlay->searchText().isEmpty());
}

TEST_F(QuickSearchOverlayTest, ResultsFitAPhoneScreen)
{
    // Comes before present(), so that the overlay is created for a phone.
    setPhone(true);
    present(platform::Size(375, 667));
    testsupport::renderForLooking(*window, QStringLiteral("guide-quick-search-empty-phone"));
    type(QStringLiteral("sp"));
    // The bar is 355 wide here, 375 less 20. The panel keeps to that full width, although the box
    // itself is shortened by the Cancel button.
    EXPECT_FLOAT_EQ(overlay->panel()->frame().size.width, bar.size.width);
    testsupport::renderForLooking(*window, QStringLiteral("guide-quick-search-results-phone"));
}

// One search event per query: a pick logs it with where the pick came from, leaving without a pick
// logs "cancel", and a query typed over is dropped unlogged.
TEST_F(QuickSearchOverlayTest, EachQueryLogsOneSearchEventWithItsExitPath)
{
    // Set up before the overlay, so that events are recorded from the first query on.
    testsupport::ScopedRecordingUsage usage;
    present(platform::Size(1024, 768));
    type(QStringLiteral("spo"));
    // Typed over "spo" without a pick, so "spo" must leave no event and the list below holds a
    // single one.
    type(QStringLiteral("sp"));
    const auto results = overlay->resultsSectionPicker();
    results->didSelectSection(results->sectionWithIdentifier(QStringLiteral("local/sport")));
    ASSERT_EQ(usage.service->identifiers(), QStringList { QStringLiteral("search") });
    const auto picked = usage.service->last<TSUsageEventV1>(QStringLiteral("search"));
    EXPECT_EQ(picked->interactionDataValueForKey(QStringLiteral("query")).toString(), QStringLiteral("sp"));
    EXPECT_EQ(
        picked->interactionDataValueForKey(QStringLiteral("exitPath")).toString(), QStringLiteral("QS"));
    EXPECT_EQ(picked->interactionDataValueForKey(QStringLiteral("exitSectionIdentifier")).toString(),
        QStringLiteral("local/sport"));
    // Two is the number of the user's own sections that begin with "sp". The server's section is
    // shown too but does not raise the count to 3.
    EXPECT_EQ(picked->interactionDataValueForKey(QStringLiteral("QSresultsCount")).toUInt64(), 2u);

    // Gone after the pick: nothing more. A new query left unpicked: "cancel".
    overlay->dismissQuickSearchAnimated(false);
    // The pick has already logged this query, so the dismissal must not add a "cancel" for it.
    EXPECT_EQ(usage.service->events.size(), 1u);
    present(platform::Size(1024, 768));
    type(QStringLiteral("spa"));
    overlay->dismissQuickSearchAnimated(false);
    ASSERT_EQ(usage.service->events.size(), 2u);
    const auto cancelled = usage.service->last<TSUsageEventV1>(QStringLiteral("search"));
    EXPECT_EQ(cancelled->interactionDataValueForKey(QStringLiteral("exitPath")).toString(),
        QStringLiteral("cancel"));
    // Without a pick the value is missing altogether, not present as an empty string.
    EXPECT_FALSE(cancelled->interactionDataValueForKey(QStringLiteral("exitSectionIdentifier")).isValid());
}

TEST_F(QuickSearchOverlayTest, AnEmptyQueryShowsTheGuidesShortListOnlyInThePhonesOwnInterfaces)
{
    // The shipped guide, its "new" group serving as the simplified interface's group.
    QFile shipped(
        QString::fromLocal8Bit(qgetenv("TESSARY_RESOURCES")) + QStringLiteral("/contentGuide.json"));
    // Needs the environment variable TESSARY_RESOURCES to name the folder of the shipped guide;
    // without it the test stops here.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray guide = shipped.readAll();
    // Replaces the exact bytes, including the blank after the colon, so the shipped file has to
    // keep that spelling.
    guide.replace("\"groupid\": \"new\"", "\"groupid\": \"simplifiedui\"");
    QFile installed(TSSectionManager::allSectionsFilePath());
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    installed.write(guide);
    // Closed before the notification goes out, so that whoever reads the file then finds it
    // complete.
    installed.close();
    // Announces the changed file. The data source is asked for its list after this, so that it
    // answers from the guide just installed.
    platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    setPhone(true);
    const auto expected = TSContentGuideDataSource::sharedDataSource()->simplifiedUISectionGroupList();
    ASSERT_TRUE(expected);
    // Here type is the interface number, 0 for the classic one, and hides the fixture's method of
    // that name.
    for (const int type : { 0, 1 }) {
        platform::UserDefaults::standard()->setObject(
            QStringLiteral("DebugInterfaceType"), platform::Value(type));
        auto results = std::make_shared<TSQuickSearchSectionPickerViewController>();
        // A real query comes first, so the empty one is a return from results and not merely the
        // initial state.
        results->updateResultsWithSearchText(QStringLiteral("sp"));
        results->updateResultsWithSearchText(QString());
        if (type == 0) {
            EXPECT_FALSE(results->sectionList()) << "the classic interface keeps an empty table";
            EXPECT_FALSE(results->showEditionPickerButton());
            continue;
        }
        ASSERT_TRUE(results->sectionList());
        EXPECT_TRUE(results->showEditionPickerButton()) << "the short list offers the editions";
        // The group counts must agree before the last groups of both lists are compared, hence the
        // assertion that ends the test.
        ASSERT_EQ(results->sectionList()->groups().size(), expected->groups().size());
        EXPECT_EQ(results->sectionList()->groups().back()->sections().size(),
            expected->groups().back()->sections().size());
    }
}

// A heading row is a plain row of its own holding its upper-cased title once, never a section row
// that would draw the title a second time.
TEST_F(QuickSearchOverlayTest, AHeadingRowDrawsItsTitleOnce)
{
    present(platform::Size(1024, 768));
    type(QStringLiteral("sp"));
    const auto results = overlay->resultsSectionPicker();
    const auto table = results->tableView();
    // Row 0 of the first group is the heading above the results.
    const auto heading = table->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->reuseIdentifier(), TSQuickSearchSectionPickerViewController::kSubheaderCellIdentifier);
    EXPECT_FALSE(std::dynamic_pointer_cast<TSSectionTableViewCell>(heading));
    // Finds the label by its tag and yields null if the tag is missing or belongs to another kind
    // of view, which the next assertion catches.
    auto* label = dynamic_cast<platform::Label*>(
        heading->contentView()->viewWithTag(TSQuickSearchSectionPickerViewController::kSubheaderLabelTag));
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->text().isEmpty());
    // Compares the text with its own upper-cased form, so the check holds whatever the title is.
    EXPECT_EQ(label->text(), label->text().toUpper());
    EXPECT_FLOAT_EQ(label->frame().maxY(), 24);
    // The cell's built-in label has to stay empty, since the tagged label already shows the title.
    EXPECT_TRUE(heading->textLabel()->text().isEmpty());
    // A heading leads nowhere, so it must not light up under a finger.
    EXPECT_FALSE(results->shouldHighlightRowAtIndexPath(*table, platform::IndexPath::forRow(0, 0)));
    // The section rows below it are section rows, and their titles fit beside their pictures.
    for (const auto& cell : table->visibleCells())
        if (auto row = std::dynamic_pointer_cast<TSSectionTableViewCell>(cell); row && row->titleLabel()) {
            // A reused row's title gets the room of its own text, not of the row's last one.
            EXPECT_FLOAT_EQ(
                row->titleLabel()->frame().width(), row->titleLabel()->sizeThatFits(platform::Size()).width)
                << row->titleLabel()->text().toStdString();
            // A row without a visible picture has nothing to stay clear of, so its left edge is
            // not checked.
            if (row->sectionImageView() && !row->sectionImageView()->isHidden()) {
                EXPECT_GE(row->titleLabel()->frame().minX(), row->sectionImageView()->frame().maxX());
            }
            EXPECT_LE(row->titleLabel()->frame().maxX(), row->contentView()->bounds().maxX());
        }
}

// On a phone a Cancel button stands beside the box, which stops where it begins; it ends the search,
// except in the tab interface, where it only puts the keyboard down.
TEST_F(QuickSearchOverlayTest, ThePhonesCancelButtonEndsTheSearchOrLowersTheKeyboard)
{
    setPhone(true);
    present(platform::Size(375, 667));
    const auto cancel = overlay->cancelButton();
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isHidden());
    // The two edges meet exactly, with no gap and no overlap, so the box has given up just the
    // room the button takes.
    EXPECT_FLOAT_EQ(overlay->searchBar()->frame().maxX(), cancel->frame().minX());
    EXPECT_FLOAT_EQ(
        cancel->frame().maxX(), bar.maxX() - TSQuickSearchPresentationController::kCancelButtonMargin);
    cancel->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("finish") });
    overlay->dismissQuickSearchAnimated(false);
    // Dismissing releases the button; it is made anew for the next presentation.
    EXPECT_FALSE(overlay->cancelButton());

    recorder->events.clear();
    TSPreferences::sharedInstance()->setInternalTesting(true);
    platform::UserDefaults::standard()->setObject(QStringLiteral("DebugInterfaceType"), platform::Value(2));
    // Stops the test if the override has not taken effect, since the checks below would then
    // describe another interface.
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 2);
    present(platform::Size(375, 667));
    EXPECT_FALSE(overlay->searchBar()->searchTextField()->isFirstResponder())
        << "the tab interface keeps the keyboard down";
    // Raises the keyboard by hand, because in this interface it does not come up on presenting and
    // the button would have nothing to lower.
    overlay->searchBar()->searchTextField()->becomeFirstResponder();
    overlay->cancelButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(recorder->events.isEmpty());
    EXPECT_FALSE(overlay->searchBar()->searchTextField()->isFirstResponder());
    EXPECT_TRUE(overlay->isPresented());
    // The override is taken away before the tablet part, so that a missing button there is due to
    // the device alone.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugInterfaceType"));

    // A tablet has none.
    overlay->dismissQuickSearchAnimated(false);
    setPhone(false);
    present(platform::Size(1024, 768));
    EXPECT_FALSE(overlay->cancelButton());
}

// In the classic phone interface the screen below slides up with the box while it moves, and is
// back where it was once the box rests.
TEST_F(QuickSearchOverlayTest, TheClassicPhonePresentationSlidesTheScreenUpWithTheBox)
{
    setPhone(true);
    window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    // The overlay gets a view inside the window as its screen, so the test can watch that view's
    // frame move against the window.
    auto screen = platform::View::create(window->bounds());
    window->addSubview(screen);
    overlay = std::make_shared<TSQuickSearchPresentationController>();
    overlay->setDelegate(recorder);
    const platform::Rect from(0, 120, 375, 36);
    const platform::Rect to(0, 10, 375, 36);
    // The box travels from 120 up to 10, and the screen is expected to go up with it.
    overlay->presentQuickSearch(from, to, screen, false, true);
    advance(TSQuickSearchPresentationController::kMoveDuration / 2);
    // Halfway through, the direction is checked and not the distance, which depends on the course
    // of the animation.
    EXPECT_LT(screen->frame().minY(), 0) << "the screen moves up with the box";
    advance(0.5);
    EXPECT_EQ(screen->frame(), window->bounds());
    EXPECT_FLOAT_EQ(overlay->searchBar()->frame().minY(), to.minY());
    // The way back has to leave the screen in place as well, not just the opening.
    overlay->dismissQuickSearchAnimated(true);
    advance(0.5);
    EXPECT_EQ(screen->frame(), window->bounds());
    // Dropped while the screen view still exists. TearDown then finds no overlay and skips its own
    // dismissal.
    overlay.reset();
}

// The results come in once the box rests, and the keyboard rises after them; the simple phone
// interface reveals them while the box moves.
TEST_F(QuickSearchOverlayTest, TheResultsComeInAfterTheBoxMovesOrWithItInTheSimplePhoneInterface)
{
    using Overlay = TSQuickSearchPresentationController;
    // Each row names the constant its move should last, because the simple phone interface has a
    // duration of its own.
    const struct {
        const char* name;
        bool phone;
        int interfaceType;
        double move;
    } rows[] = {
        { "tablet", false, 0, Overlay::kMoveDuration },
        { "simple phone", true, 1, Overlay::kSimpleMoveDuration },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setPhone(row.phone);
        TSPreferences::sharedInstance()->setInternalTesting(true);
        platform::UserDefaults::standard()->setObject(
            QStringLiteral("DebugInterfaceType"), platform::Value(row.interfaceType));
        ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), row.interfaceType);
        const platform::Size size = row.phone ? platform::Size(375, 667) : platform::Size(1024, 768);
        window = platform::Window::create(platform::Rect(platform::Point(), size));
        window->makeKeyAndVisible();
        overlay = std::make_shared<Overlay>();
        overlay->setDelegate(recorder);
        // Start and end are the same frame, so the box does not travel, yet the phases still take
        // their usual time.
        const platform::Rect to(10, 20, size.width - 20, 36);
        overlay->presentQuickSearch(to, to, window, true, true);
        const auto field = overlay->searchBar()->searchTextField();
        // Directly after presenting, the panel is already opaque in the simple phone interface and
        // still invisible on the tablet.
        EXPECT_FLOAT_EQ(overlay->panel()->alpha(), row.interfaceType == 1 ? 1 : 0);
        // The extra 0.01 steps just over the end of the move, so its completion has run but the
        // reveal has barely begun.
        advance(row.move + 0.01);
        EXPECT_FLOAT_EQ(overlay->panel()->alpha(), 1);
        // The simple phone interface has no separate reveal to wait for, so its keyboard is up
        // when the move ends. The tablet's comes after the reveal below.
        EXPECT_EQ(field->isFirstResponder(), row.interfaceType == 1);
        advance(Overlay::kRevealDuration + 0.01);
        EXPECT_TRUE(field->isFirstResponder());
        // Each row cleans up after itself: the next one makes its own window and overlay, and the
        // interface override must not carry over.
        overlay->dismissQuickSearchAnimated(false);
        overlay.reset();
        window->setHidden(true);
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugInterfaceType"));
    }
}

// The full search's groups keep their own titles in their headers, in the text colour.
TEST_F(QuickSearchOverlayTest, TheFullSearchsGroupsKeepTheirOwnTitles)
{
    present(platform::Size(1024, 768));
    type(QStringLiteral("sp"));
    const auto results = overlay->resultsSectionPicker();
    // The row for more sources is itself a section with a fixed identifier, and picking it starts
    // the full search instead of reporting a pick.
    results->didSelectSection(
        results->sectionWithIdentifier(TSQuickSearchSectionPickerViewController::kMoreSourcesIdentifier));
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] {
            // Waits for a second group as well as for the end of the search, so the wait cannot
            // finish before the full results have been added.
            return results->numberOfGroups() > 1 && !results->fullSectionSearchController()->isSearching();
        },
        10));
    // Group 0 still holds the quick results, so the full search's groups begin at 1.
    const std::int32_t first = results->fullSearchResultFirstGroupIndex();
    EXPECT_EQ(first, 1);
    // Asks the picker for the header directly, so it does not matter whether that group is
    // scrolled into view.
    auto header = std::dynamic_pointer_cast<TSSectionPickerSectionHeaderView>(
        results->viewForHeaderInSection(*results->tableView(), first));
    ASSERT_TRUE(header);
    // "Topics" is the category the test server gives its results, so the title comes from the
    // answer.
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Topics"));
    EXPECT_EQ(header->titleLabel()->textColor(), TSColorPalette::textColor());
    // The size is compared with what defaultFontOfSize returns and not with the bare number 16.
    EXPECT_FLOAT_EQ(header->titleLabel()->font()->pointSize(), defaultFontOfSize(16, 2)->pointSize());
}
