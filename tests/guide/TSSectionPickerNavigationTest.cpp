/*
 * Checks which pickers are removed from a navigation stack for an account, or for any account when
 * none is given. Each case builds a fresh stack of pickers above a plain root, runs the removal
 * once and counts what is left, root included.
 */
#include "guide/TSSectionPickerNavigation.h"

#include "guide/TSSectionPickerViewController.h"
#include "user/TSAccount.h"

#include "platform/ui/NavigationController.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TSSectionPickerViewController> pickerOfService(const QString& service)
{
    auto picker = std::make_shared<TSSectionPickerViewController>();
    picker->setServiceName(service);
    return picker;
}

class SectionPickerNavigationTest : public testsupport::VirtualClockTest { };

// A signed-out account's pickers leave the stack from the top, down to the first that is not its.
TEST_F(SectionPickerNavigationTest, AnAccountsPickersArePoppedFromTheTopDownToTheFirstThatIsNotIts)
{
    struct Case {
        const char* name;
        const char* account; // null: any service's pickers
        QStringList stack; // services of the pickers above the root, bottom first ("" none)
        std::size_t left;
    };
    // In the first case root, flickr, twitter, twitter makes four, and popping two leaves 2. In
    // the second the top picker does not match, so the twitter one beneath it stays too. With no
    // account, pickers of any service go, but one without a service still stops the walk.
    const Case cases[] = {
        { "its two pickers on top", "twitter", { "flickr", "twitter", "twitter" }, 2 },
        { "another service's on top", "twitter", { "twitter", "flickr" }, 3 },
        { "a picker of no service stops it", "twitter", { "twitter", "", "twitter" }, 3 },
        { "any service", nullptr, { "", "flickr", "twitter" }, 2 },
        { "the root stays", "twitter", {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto navigation
            = platform::NavigationController::create(std::make_shared<platform::ViewController>());
        for (const QString& service : c.stack)
            navigation->pushViewController(pickerOfService(service), false);
        std::shared_ptr<TSAccount> account;
        if (c.account) {
            account = std::make_shared<TSAccount>();
            account->setServiceName(QString::fromLatin1(c.account));
        }
        TSSectionPickerNavigation::popAccountSubsectionViewControllersForAccount(*navigation, account.get());
        // Gives a pop transition time to end before the stack is counted.
        advance(1.0);
        EXPECT_EQ(navigation->viewControllers().size(), c.left);
    }
}

} // namespace
