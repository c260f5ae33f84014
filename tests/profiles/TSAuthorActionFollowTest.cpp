/*
 * Drives the author popover from opening to choice, with a recording delegate in the place of the
 * screen that would present it. The controller builds a sheet for an item and hands its content to
 * the delegate; the tests then select a row of that sheet by its title. A choice ends in one of
 * two ways: following a person of the service is carried out by the controller with a request to
 * the server, while other choices are passed to the delegate. In both cases the delegate is asked
 * to close the popover.
 */
#include "ProfilesTestSupport.h"

#include "profiles/TSAuthorActionController.h"
#include "profiles/TSFollowButton.h"

#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "platform/base/JSON.h"
#include "platform/ui/Window.h"
#include "profiles/TSAuthorPopoverProfileView.h"
#include "ui/TSGridActionSheet.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

using namespace profilestest;

namespace {

// Records what the controller asks for and presents nothing itself. Because it holds the content
// by shared pointer, a test can still examine it after a dismissal was asked for, and has to reset
// it to detect that nothing new was shown.
class AuthorActionChoices : public TSAuthorActionControllerDelegate {
public:
    void authorActionControllerDidSelectAction(
        TSAuthorActionController&, std::int32_t action, const std::shared_ptr<TSItem>&) override
    {
        chosen.push_back(action);
    }
    void showPopoverForViewController(TSAuthorActionController&,
        const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
        platform::View* inView) override
    {
        shown = content;
        anchor = rect;
        anchorView = inView;
    }
    void dismissAuthorPopover(TSAuthorActionController&) override { ++dismissals; }
    std::vector<std::int32_t> chosen;
    std::shared_ptr<platform::ViewController> shown;
    platform::Rect anchor;
    platform::View* anchorView = nullptr;
    int dismissals = 0;
};

// The popover's sections by identifier, top to bottom.
std::vector<QString> popoverSectionNames(const TSGridActionSheet& sheet)
{
    // Gathered into a vector so that one comparison covers both which sections exist and their
    // order.
    std::vector<QString> names;
    for (const auto& section : sheet.sections())
        names.push_back(section->identifier);
    return names;
}

// Taps the row of the popover's action list that has the title; false when there is none.
bool tapAuthorAction(TSGridActionSheet& sheet, const QString& title)
{
    // Section and row numbers of the sheet are used directly as the table's index path, so the
    // second button of the third section is row 1 in section 2. Sections without buttons yield no
    // rows but still count in the numbering.
    const auto& sections = sheet.sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto items = sections[s]->buttonItems();
        for (std::size_t r = 0; r < items.size(); ++r) {
            if (items[r]->title != title)
                continue;
            // Brings the table up to date with the sheet before a row is selected in it.
            sheet.layoutIfNeeded();
            sheet.didSelectRowAtIndexPath(*sheet.tableView(),
                platform::IndexPath::forRow(static_cast<std::int32_t>(r), static_cast<std::int32_t>(s)));
            // Stops at the first match, so a title that occurs twice selects the upper row, and
            // the sheet is not walked further after the choice was handled.
            return true;
        }
    }
    return false;
}

std::shared_ptr<TSItem> popoverItem(const char* json)
{
    return TSItemFactory::itemFromFeedDictionary(
        platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Refused));
}

} // namespace

class TSAuthorActionFollowTest : public ProfilesTest { };

// A person of the service is followed from the author popover as the follow button does it, on the
// server, and the popover then offers to unfollow; another service's author goes to the root.
TEST_F(TSAuthorActionFollowTest, APersonOfTheServiceIsFollowedAndUnfollowedFromThePopover)
{
    // Both paths end in 7, the signed-in user who follows, and not in 5, the person being
    // followed.
    server.serve("/v1/social/follow/7", R"({"success":true})", "application/json");
    server.serve("/v1/social/unfollow/7", R"({"success":true})", "application/json");
    const auto item = TSItemFactory::itemFromFeedDictionary(platform::JSON::parse(
        QByteArray(R"({"type":"post","id":"p","service":"tessary","authorUsername":"bo","userid":"5",
            "sectionLinks":[{"type":"author","remoteid":"tessary/user%2F5","title":"Bo","service":"tessary",
            "feedType":"profile","canAddToTessary":true,"author":{"userid":"5","authorUsername":"bo"}}]})"),
        platform::JSON::Fragments::Refused));
    ASSERT_TRUE(item);
    // The rest depends on this: an item that did not qualify would send its choice to the delegate
    // and no request to the server.
    ASSERT_TRUE(TSAuthorActionController::followsThroughFollowButton(item));
    auto window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto controller = std::make_shared<TSAuthorActionController>();
    auto choices = std::make_shared<AuthorActionChoices>();
    controller->setDelegate(choices);

    // The order matters. The second round finds a row titled Unfollow only because the first
    // round's follow went through, so the loop checks the changed title as well as the two
    // requests.
    for (const auto& [title, path] : { std::pair { "Follow", "/v1/social/follow/7" },
             std::pair { "Unfollow", "/v1/social/unfollow/7" } }) {
        SCOPED_TRACE(title);
        // Opened anew in each round, since the row's title follows the state at the time the
        // popover is built.
        controller->showAuthorActionsForItem(item, nullptr, platform::Rect(10, 10, 40, 40), window.get());
        const auto sheet = controller->popoverSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(tapAuthorAction(*sheet, QString::fromLatin1(title)));
        // Waits for the answer before the path is read and before the next popover is built.
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.lastRequest().path, path);
    }
    // Back where it began after one follow and one unfollow.
    EXPECT_FALSE(TSFollowButton::isFollowingSection(item->authorSectionLink()));
    EXPECT_TRUE(choices->chosen.empty()) << "nothing for the root to do";
    EXPECT_EQ(choices->dismissals, 2) << "each follow closes its popover";
}

// The popover is shown by the delegate from the anchor it was given: the author's name or, when
// asked, profile; the item's social buttons when asked and made; one row per action, the author's web
// page after their section. A choice goes to the delegate, which is asked to close the popover.
TEST_F(TSAuthorActionFollowTest, ThePopoverShowsWhatItIsAskedForAndReportsTheChoice)
{
    // The display name "Ann Lee" differs from the section title "Ann", so the title check below
    // shows which of the two the popover uses. The web address is there to bring the
    // OpenProfileAddress row.
    const auto item = popoverItem(R"({"type":"post","id":"p","service":"twitter","authorUsername":"ann",
        "authorDisplayName":"Ann Lee","authorURL":"https://example.com/ann","authorDescription":"Writes.",
        "sectionLinks":[{"type":"author","remoteid":"twitter/ann","title":"Ann","service":"twitter"}]})");
    ASSERT_TRUE(item);
    ASSERT_FALSE(item->authorURLString().isEmpty());
    auto window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto controller = std::make_shared<TSAuthorActionController>();
    auto choices = std::make_shared<AuthorActionChoices>();
    controller->setDelegate(choices);
    std::vector<std::shared_ptr<TSItem>> madeFor;
    // The maker is set on the class, not on this controller, and captures a local vector by
    // reference. It is therefore removed again further down, before the vector goes out of scope.
    TSAuthorActionController::setSocialButtonsMaker(
        [&madeFor](const std::shared_ptr<TSItem>& shown, const std::shared_ptr<TSFeed>&) {
            madeFor.push_back(shown);
            return std::make_shared<platform::View>(platform::Rect(0, 0, 100, 40));
        });

    struct Row {
        const char* name;
        bool socialButtons;
        bool profile;
        std::vector<QString> sections;
        bool header;
    };
    // The header and the profile exclude each other: each row that asks for the profile expects no
    // header, as the profile already names the author. The profile comes first and the actions
    // last, with the social buttons between them.
    const Row rows[] = {
        { "plain", false, false, { "authorActions" }, true },
        { "with social buttons", true, false, { "socialButtons", "authorActions" }, true },
        { "with the profile", false, true, { "authorProfile", "authorActions" }, false },
        { "with both", true, true, { "authorProfile", "socialButtons", "authorActions" }, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same controller serves the four rows, so each call also checks that nothing of the
        // previous popover remains in the new one.
        controller->showAuthorActionsForItem(
            item, nullptr, row.socialButtons, row.profile, platform::Rect(5, 6, 7, 8), window.get());
        ASSERT_TRUE(choices->shown);
        // The delegate must receive the very object the controller keeps, not an equal one.
        EXPECT_EQ(choices->shown, controller->popoverContent());
        EXPECT_EQ(choices->anchor, platform::Rect(5, 6, 7, 8));
        EXPECT_EQ(choices->anchorView, window.get());
        const auto sheet = controller->popoverSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(popoverSectionNames(*sheet), row.sections);
        EXPECT_EQ(sheet->shouldShowHeader(), row.header);
        EXPECT_EQ(sheet->title(), QStringLiteral("Ann Lee"));
        EXPECT_GT(choices->shown->contentSizeForViewInPopover().height, 0);
    }
    // Two of the four rows ask for social buttons, so the maker ran twice, both times for this
    // item.
    EXPECT_EQ(madeFor, (std::vector<std::shared_ptr<TSItem>> { item, item }));
    // The popover of the last row, "with both", is still the current one, and its first section is
    // the profile.
    const auto profile = std::dynamic_pointer_cast<TSAuthorPopoverProfileView>(
        controller->popoverSheet()->sections().front()->customView);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->nameLabel()->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(profile->usernameLabel()->text(), QStringLiteral("@ann")) << "in the service's own form";
    EXPECT_EQ(profile->bioLabel()->text(), QStringLiteral("Writes."));

    using A = TSAuthorActionController;
    const auto actions = A::popoverActionIdentifiersForItem(item, nullptr);
    // OpenProfileAddress is added by the popover's own list, here directly after ViewSection; the
    // identifiers checked for a similar author elsewhere do not contain it.
    EXPECT_EQ(actions,
        (std::vector<std::int32_t> { A::ViewSection, A::OpenProfileAddress, A::Follow, A::MuteEverywhere }));
    // The last section holds the actions, one button for each identifier.
    const auto rowsShown = controller->popoverSheet()->sections().back()->buttonItems();
    ASSERT_EQ(rowsShown.size(), actions.size());
    // The title is taken from the controller, so the test does not depend on its wording.
    ASSERT_TRUE(tapAuthorAction(*controller->popoverSheet(), A::titleForAction(A::OpenProfileAddress, item)));
    EXPECT_EQ(choices->chosen, std::vector<std::int32_t> { A::OpenProfileAddress });
    // Opening four popovers in a row asked for no dismissal; the single one belongs to the choice.
    EXPECT_EQ(choices->dismissals, 1);
    TSAuthorActionController::setSocialButtonsMaker(nullptr);

    // An item whose author allows nothing and with nothing else asked shows nothing.
    choices->shown.reset();
    // The recorded content was cleared just before, so anything found afterwards would come from
    // this call. The item has neither author name nor section, which leaves no action to list.
    controller->showAuthorActionsForItem(popoverItem(R"({"type":"post","id":"q","service":"twitter"})"),
        nullptr, platform::Rect(), window.get());
    EXPECT_FALSE(choices->shown);
}
