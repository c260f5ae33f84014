#include "ProfilesTestSupport.h"

#include "profiles/TSAuthorActionController.h"
#include "profiles/TSFollowButton.h"

#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "platform/base/JSON.h"
#include "platform/ui/Window.h"
#include "ui/TSAlertView.h"

#include <gtest/gtest.h>

using namespace profilestest;

namespace {

class AuthorActionChoices : public TSAuthorActionControllerDelegate {
public:
    void authorActionControllerDidSelectAction(
        TSAuthorActionController&, std::int32_t action, const std::shared_ptr<TSItem>&) override
    {
        chosen.push_back(action);
    }
    std::vector<std::int32_t> chosen;
};

std::int32_t authorActionIndexTitled(const TSActionSheet& sheet, const QString& title)
{
    for (std::int32_t i = 0; i < sheet.numberOfButtons(); ++i)
        if (sheet.buttonTitleAtIndex(i) == title)
            return i;
    return -1;
}

} // namespace

class TSAuthorActionFollowTest : public ProfilesTest { };

// A person of the service is followed from the author popover as the follow button does it, on the
// server, and the popover then offers to unfollow; another service's author goes to the root.
TEST_F(TSAuthorActionFollowTest, APersonOfTheServiceIsFollowedAndUnfollowedFromThePopover)
{
    server.serve("/v1/social/follow/7", R"({"success":true})", "application/json");
    server.serve("/v1/social/unfollow/7", R"({"success":true})", "application/json");
    const auto item = TSItemFactory::itemFromFeedDictionary(platform::JSON::parse(
        QByteArray(R"({"type":"post","id":"p","service":"tessary","authorUsername":"bo","userid":"5",
            "sectionLinks":[{"type":"author","remoteid":"tessary/user%2F5","title":"Bo","service":"tessary",
            "feedType":"profile","canAddToTessary":true,"author":{"userid":"5","authorUsername":"bo"}}]})"),
        platform::JSON::Fragments::Refused));
    ASSERT_TRUE(item);
    ASSERT_TRUE(TSAuthorActionController::followsThroughFollowButton(item));
    auto window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto controller = std::make_shared<TSAuthorActionController>();
    auto choices = std::make_shared<AuthorActionChoices>();
    controller->setDelegate(choices);

    for (const auto& [title, path] : { std::pair { "Follow", "/v1/social/follow/7" },
             std::pair { "Unfollow", "/v1/social/unfollow/7" } }) {
        SCOPED_TRACE(title);
        controller->showAuthorActionsForItem(item, nullptr, platform::Rect(10, 10, 40, 40), window.get());
        const auto sheet = controller->actionSheet();
        ASSERT_TRUE(sheet);
        const std::int32_t index = authorActionIndexTitled(*sheet, QString::fromLatin1(title));
        ASSERT_GE(index, 0);
        sheet->actionSheetClickedButtonAtIndex(*sheet, index);
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.lastRequest().path, path);
    }
    EXPECT_FALSE(TSFollowButton::isFollowingSection(item->authorSectionLink()));
    EXPECT_TRUE(choices->chosen.empty()) << "nothing for the root to do";
}
