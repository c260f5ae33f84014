/*
 * Runs the phone's search screen in a real window against a loopback search route and checks what
 * it shows and what a pick hands on. The fixture sets a user, answers the route with one made-up
 * result per query and adds two sections; the test then sets a term, waits for the asynchronous
 * search to settle and selects a section. Teardown hides and drops the window before the base
 * fixture goes.
 */
#include "guide/GuideTestSupport.h"

#include "guide/TSQuickSearchController.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "phone/guide/TSNanoSearchViewController.h"

#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// The phone's search tab against the guide's loopback service, with two sections of the person's own.
class NanoSearchViewControllerTest : public guidetest::GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSUser::currentUser()->setUserId(7);
        server.server().Get(
            "/v1/social/sectionSearch/7", [](const httplib::Request& request, httplib::Response& response) {
                const std::string q = request.get_param_value("q");
                // The reply is one result line built from the query, then an empty object on its
                // own line: for "sp" the result is server/sp, titled Server sp.
                response.set_content(resultLine("server/" + q, "Server " + q, "Topics", "Found", 3) + "{}\n",
                    "application/json");
            });
        TSUser::currentUser()->addTOCSections(
            TSUser::SectionList { section(QStringLiteral("local/sport"), QStringLiteral("Sport")),
                section(QStringLiteral("local/space"), QStringLiteral("Space")) });
    }
    void TearDown() override
    {
        if (window)
            window->setHidden(true);
        window.reset();
        GuideTest::TearDown();
    }
    std::shared_ptr<platform::Window> window;
};

TEST_F(NanoSearchViewControllerTest, ThePhoneSearchTabShowsResultsUnderItsFieldAndHandsAPickOn)
{
    setPhone(true);
    window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    auto screen = std::make_shared<TSNanoSearchViewController>();
    QStringList picks;
    screen->didSelectSection
        = [&](const std::shared_ptr<TSSection>& section, const QString& term, const QString& exit) {
              picks << section->identifier() + QLatin1Char('|') + term + QLatin1Char('|') + exit;
          };
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    advance(0.1);
    EXPECT_EQ(screen->title(), QStringLiteral("Explore"));
    EXPECT_FALSE(screen->isSearchActive());
    screen->setSearchTerm(QStringLiteral("sp"));
    const auto results = screen->resultsSectionPicker();
    // Both halves are needed: nothing is searching before a search starts either, so the wait also
    // asks for a section of the person's own among the results.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] {
            return !results->quickSearchController()->isSearching()
                && results->sectionWithIdentifier(QStringLiteral("local/space"));
        },
        10));
    advance(0.3);
    window->layoutIfNeeded();
    EXPECT_TRUE(screen->isSearchActive());
    EXPECT_GE(results->view()->frame().origin.y, TSNanoSearchViewController::kFieldRowHeight);
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-search"));
    // The pick is made on the results picker, not on the screen, so it shows that the screen
    // passes it on with the current term.
    results->didSelectSection(results->sectionWithIdentifier(QStringLiteral("local/space")));
    EXPECT_EQ(picks, QStringList { QStringLiteral("local/space|sp|QS") });
    // The same term again starts no new search.
    const auto searchBefore = results->quickSearchController()->searchString();
    screen->setSearchTerm(QStringLiteral("sp"));
    EXPECT_EQ(results->quickSearchController()->searchString(), searchBefore);
}

} // namespace
