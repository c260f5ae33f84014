#include "TSNanoProfileScreens.h"

#include "TSNanoMagazineListReporter.h"
#include "TSNanoNavigationController.h"
#include "TSNanoProfileScreensHost.h"

#include "foundation/TSStringManager.h"
#include "guide/TSMagazinesSectionPickerViewController.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "platform/base/Logger.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TSCustomNavBar.h"
#include "usage/TSUsageFactoryV1.h"

std::shared_ptr<TSNanoProfileScreens> TSNanoProfileScreens::create(TSNanoProfileScreensHost& host)
{
    return std::make_shared<TSNanoProfileScreens>(Key(), host);
}

TSNanoProfileScreens::TSNanoProfileScreens(Key, TSNanoProfileScreensHost& host)
    : host_(host)
{
}

TSNanoProfileScreens::~TSNanoProfileScreens() = default;

std::shared_ptr<TSProfileViewController> TSNanoProfileScreens::makeProfileViewController(
    const SectionPtr& section)
{
    auto screen = std::make_shared<TSProfileViewController>();
    screen->setDelegate(std::static_pointer_cast<TSProfileViewControllerDelegate>(sharedFrom(this)));
    screen->setProfileSection(section);
    return screen;
}

void TSNanoProfileScreens::showProfileForSection(const SectionPtr& section)
{
    if (const auto navigation = host_.nanoNavigationController())
        navigation->pushViewController(makeProfileViewController(section), true);
}

void TSNanoProfileScreens::showFindFriendsViewController()
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(sharedFrom(this)));
    find->setShowCloseButton(true);
    navigation->pushViewController(find, true);
}

void TSNanoProfileScreens::itemViewDidTapShowProfileSection(const std::shared_ptr<TSSectionLink>& link)
{
    if (!link) {
        TS_LOG_WARNING(QStringLiteral("A profile was tapped without its section; nothing to show."));
        return;
    }
    if (link->isTessaryProfile())
        showProfileForSection(link);
    else
        host_.showSectionForLink(link, nullptr);
}

void TSNanoProfileScreens::profileViewControllerDidPickSection(
    TSProfileViewController& screen, const SectionPtr& section, const QString& searchQuery)
{
    if (!section)
        return;
    // A pick in the drawer's profile while the drawer closes (or is closed) comes too late.
    const auto stack = screen.nanoNavigationController();
    const auto drawer = host_.tocDrawerNavigationController();
    const bool inDrawer
        = stack && drawer && dynamic_cast<const TSNanoNavigationStack*>(drawer.get()) == stack.get();
    if (inDrawer && !host_.isShowingTOCDrawer())
        return;
    if (host_.isShowingTOCDrawer() || host_.isTabOfTabBar(&screen)) {
        host_.setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("user_section_list"), host_.selectedSection(), host_.selectedItem()));
    } else {
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("contentGuide"), host_.selectedSection(), host_.selectedItem()));
        context.set(QStringLiteral("rootGroupIdentifier"), QStringLiteral("profile"));
        host_.setUsageFromContextDictionary(std::move(context).build());
    }
    host_.didSelectSection(section, searchQuery);
}

void TSNanoProfileScreens::profileViewControllerDidPressSignIn(TSProfileViewController&)
{
    host_.presentTessaryAccountLoginViewWithContextString(QStringLiteral("content-guide"));
}

void TSNanoProfileScreens::profileViewControllerDidPressCreate(TSProfileViewController&)
{
    host_.presentTessaryAccountSetupViewWithContextString(QStringLiteral("content-guide"), QString());
}

void TSNanoProfileScreens::profileViewControllerDidTapCompose(TSProfileViewController&)
{
    host_.showComposeForNewPost();
}

void TSNanoProfileScreens::profileViewControllerDidTapShowSearch(TSProfileViewController&)
{
    host_.showSearchWithTerm(QString());
}

void TSNanoProfileScreens::profileViewControllerDidTapCreateMagazine(TSProfileViewController&)
{
    host_.showCreateMagazineView();
}

void TSNanoProfileScreens::profileViewControllerDidTapShowNotifications(TSProfileViewController&)
{
    host_.showNotificationList();
}

void TSNanoProfileScreens::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const SectionPtr& section)
{
    if (section)
        host_.didSelectSection(section, QString());
}

void TSNanoProfileScreens::findFriendsViewControllerDidFinish(TSFindFriendsViewController&)
{
    if (const auto navigation = host_.nanoNavigationController())
        navigation->popViewControllerAnimated(true);
}

TSProfileViewControllerDelegate::MagazineList TSNanoProfileScreens::profileViewControllerMakeMagazineList(
    TSProfileViewController& screen)
{
    auto reporter = std::make_shared<TSNanoMagazineListReporter>(
        std::static_pointer_cast<TSProfileViewController>(screen.sharedFrom(&screen)));
    auto picker = std::make_shared<TSMagazinesSectionPickerViewController>();
    picker->setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST")));
    picker->navigationItem()->setRightBarButtonItem(picker->editButtonItem());
    picker->setDelegate(reporter);
    auto list = std::make_shared<TSNanoPickerScreenViewController>(picker);
    list->setContext(screen.context());
    list->customNavBar()->setStyle(screen.customNavBar()->style());
    return { list, reporter };
}
