// The stand-in quick search: it takes text, lists the sections whose titles hold it, hands a picked
// one on, and leaves by its close button.
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"

#include "model/TSSection.h"
#include "platform/base/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// Plays the host of the quick search: it supplies the sections, logs the callbacks in order, and
// dismisses the search when told that it has finished.
class TSPadSearchAndGuideQuickSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Chosen so that "te" matches two titles, "Technology" and "Tech Deals", and leaves out
        // "Travel" and "Design".
        for (const char* name : { "Technology", "Travel", "Design", "Tech Deals" }) {
            auto section = std::make_shared<TSSection>();
            section->setDisplayName(QString::fromUtf8(name));
            sections.push_back(section);
        }
        window = platform::Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        container = platform::View::create(Rect(0, 20, 768, 1004));
        window->addSubview(container);
        search = TSPadSearchAndGuideQuickSearch::create({
            .sections = [this] { return sections; },
            .didSelectSection =
                [this](const std::shared_ptr<TSSection>& section, const QString& term) {
                    log << QStringLiteral("picked %1 for %2").arg(section->displayName(), term);
                },
            .didFinish =
                [this] {
                    log << QStringLiteral("finished");
                    // Runs inside the search's own callback and reaches it through the member,
                    // which is assigned by the time a test can trigger a finish.
                    search->dismissQuickSearchAnimated(true);
                },
        });
    }
    void TearDown() override
    {
        search.reset();
        platform::Application::resetForTesting();
    }
    // Sends one key event per character through the application instead of setting the field's
    // text, so it works only while the field is first responder.
    void type(const QString& text)
    {
        for (QChar c : text) {
            platform::Event key = platform::Event::keyEvent(QString(c), 0, true, 0);
            platform::Application::shared().sendEvent(key);
        }
    }

    TSPadSearchAndGuideQuickSearch::Sections sections;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::View> container;
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    QStringList log;
};

TEST_F(TSPadSearchAndGuideQuickSearchTest, TypedTextFindsSectionsAndAPickIsHandedOn)
{
    search->presentQuickSearch(Rect(600, 30, 120, 30), Rect(204, 30, 360, 30), container, false, false);
    ASSERT_TRUE(search->isPresented());
    EXPECT_TRUE(search->searchField()->isFirstResponder()) << "the field takes the keys at once";
    EXPECT_TRUE(search->resultTitles().isEmpty());

    type(QStringLiteral("te"));
    EXPECT_EQ(search->searchField()->text(), QStringLiteral("te"));
    EXPECT_EQ(search->resultTitles(), QStringList({ "Technology", "Tech Deals" }));
    // Typing appends, so the field now holds "tezz", which no title contains.
    type(QStringLiteral("zz"));
    EXPECT_TRUE(search->resultTitles().isEmpty()) << "nothing holds the text: the list says so";

    // Replaces the typed text instead of adding to it. The capitals show that matching ignores
    // case: "TRAV" finds "Travel".
    search->setSearchTerm(QStringLiteral("TRAV"));
    EXPECT_EQ(search->resultTitles(), QStringList({ "Travel" }));
    search->selectResultAtIndex(0);
    // The pick is reported before the finish, with the term exactly as entered and not lowercased.
    EXPECT_EQ(log, QStringList({ "picked Travel for TRAV", "finished" }));
    // The dismissal is requested with animation, yet the search must count as not presented
    // straight away.
    EXPECT_FALSE(search->isPresented());
    EXPECT_FALSE(search->searchField()->isFirstResponder());
}

TEST_F(TSPadSearchAndGuideQuickSearchTest, TheCloseButtonLeavesTheSearch)
{
    search->presentQuickSearch(Rect(), Rect(204, 30, 360, 30), container, false, false);
    // Layout has to run before the button's frame is read, or the width and midpoint below could
    // be stale.
    search->layoutIfNeeded();
    // The close button sits in the bar, on top of the page area.
    const Rect close = search->closeButton()->convertRectToView(search->closeButton()->bounds(), nullptr);
    EXPECT_GT(close.size.width, 0);
    const platform::Point middle(close.midX(), close.midY());
    platform::View* hit = window->hitTest(middle, nullptr);
    // A hit test may return a view nested inside the button, so the loop climbs the superviews. It
    // ends with null if the button is not among them, which the next check reports.
    while (hit && hit != search->closeButton().get())
        hit = hit->superview();
    EXPECT_NE(hit, nullptr) << "a tap there reaches the close button";
    // Triggers the button's action directly, as the hit test has already covered whether a touch
    // would arrive.
    search->closeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(log, QStringList({ "finished" }));
    EXPECT_FALSE(search->isPresented());
}

} // namespace
