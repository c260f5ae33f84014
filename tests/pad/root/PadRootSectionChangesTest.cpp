/*
 * Drives the flow's handling of changes to the user's sections and accounts, and reads the results
 * off a fake host. Sign-out, add, remove and reorder arrive as notifications on the default
 * centre, while picks are called directly on the object behind changes(). The host holds the state
 * both sides share: services, cookies, user sections and the selected page go in, and call
 * strings, usage events and the page sequence come out. A test has to put that state in place
 * before it posts.
 */
#include "pad/root/TOCFlowTestSupport.h"

#include "app/TSHistoryControllerStackFrame.h"
#include "model/TSCurrentUser.h"
#include "pad/root/TSPadRootPlaceholderTOCPageView.h"

using namespace toctest;

namespace {

class PadRootSectionChangesTest : public TOCFlowTest {
protected:
    TSPadRootSectionChanges& changes() { return flow().sectionChanges(); }
    // Files the service in the host under its own identifier. A sign-out finds the service by the
    // account's service name, so both helpers must be given the same name.
    std::shared_ptr<TSService> addService(const QString& name, QStringList domains, bool subscription = false)
    {
        auto service = std::make_shared<TSService>();
        service->setIdentifier(name);
        service->setAuthenticationDomainURLStrings(std::move(domains));
        service->setIsSubscriptionService(subscription);
        host.services[name] = service;
        return service;
    }
    std::shared_ptr<TSAccount> account(const QString& serviceName)
    {
        auto a = std::make_shared<TSAccount>();
        a->setServiceName(serviceName);
        return a;
    }
    void postSignOut(const QString& serviceName, bool removeToken)
    {
        platform::Value::Dictionary info;
        info.set(QStringLiteral("account"),
            platform::Value(std::static_pointer_cast<platform::Object>(account(serviceName))));
        info.set(QStringLiteral("shouldRemoveServerAuthToken"), removeToken);
        platform::NotificationCenter::defaultCenter().post(
            kTSUserDidSignOutAccountNotification, {}, info.build());
    }
    static platform::Value sectionsInfo(const Sections& sections)
    {
        platform::Value::Array list;
        for (const auto& s : sections)
            list.append(platform::Value(std::static_pointer_cast<platform::Object>(s)));
        platform::Value::Dictionary info;
        info.set(QStringLiteral("sections"), std::move(list).build());
        return info.build();
    }
    platform::HTTPCookie cookie(const char* name, const char* domain)
    {
        platform::HTTPCookie c;
        c.name = QString::fromLatin1(name);
        c.value = QStringLiteral("v");
        c.domain = QString::fromLatin1(domain);
        c.path = QStringLiteral("/");
        return c;
    }
    QStringList cookieNames() const
    {
        QStringList out;
        for (const auto& c : host.cookies->cookies())
            out << c.name;
        // Sorting makes the result independent of the order the store returns, so expected lists
        // must be written alphabetically.
        out.sort();
        return out;
    }
};

TEST_F(PadRootSectionChangesTest, SigningOutClearsTheServicesCookiesAtADotBoundaryOnly)
{
    addService(QStringLiteral("example"),
        { QStringLiteral("example.com"), QStringLiteral("https://login.example.org/") });
    for (const auto& c :
        { cookie("own", "example.com"), cookie("dotted", ".example.com"), cookie("www", "www.example.com"),
            cookie("login", "login.example.org"), cookie("lookalike", "badexample.com"),
            cookie("parent", "example.org"), cookie("other", "other.net") })
        host.cookies->setCookie(c);

    postSignOut(QStringLiteral("example"), true);
    EXPECT_EQ(cookieNames(), (QStringList { "lookalike", "other", "parent" }));
    EXPECT_EQ(host.eventIdentifiers(), QStringList { QStringLiteral("configure") });
    EXPECT_TRUE(host.calls.contains(QStringLiteral("removeService example")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setShouldResetPageViews 1")))
        << "signed out on a contents page";
    EXPECT_TRUE(host.calls.contains(QStringLiteral("uncacheAndReloadCoverStories")));
}

TEST_F(PadRootSectionChangesTest, SwappingAccountsLogsNothingAndKeepsTheServerToken)
{
    addService(QStringLiteral("example"), { QStringLiteral("example.com") });
    host.cookies->setCookie(cookie("own", "example.com"));
    host.swapping = true;
    // The notification still asks for the server token to be removed; the swap on the host
    // overrides that request.
    postSignOut(QStringLiteral("example"), true);
    EXPECT_TRUE(cookieNames().isEmpty()) << "the local sign-out stands";
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(host.calls.contains(QStringLiteral("removeService example")));
}

TEST_F(PadRootSectionChangesTest, SigningOutOfASubscriptionWhileReadingItReturnsToTheContents)
{
    addService(QStringLiteral("paper"), {}, true);
    auto paid = section(QStringLiteral("paper/front"));
    paid->setServiceName(QStringLiteral("paper"));
    host.userSections.push_back(paid);
    host.selected = host.feed(paid);
    // A content page has to be the selected one for the flow to go back to the contents, at index
    // 2. In the first test a contents page is already selected, and the page views are reset
    // instead.
    host.select(host.sequence.firstContentPageIndex());
    postSignOut(QStringLiteral("paper"), false);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("uncacheFeedsForSections paper/front")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("showPageAtIndex 2 1")));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("setShouldResetPageViews 1")));
}

TEST_F(PadRootSectionChangesTest, PickingASectionOpensItOrItsSignInAndDecidesWhatTheBackButtonKeeps)
{
    // No account exists for this service, so the pick stops at the sign-in and selects nothing.
    addService(QStringLiteral("social"), {});
    changes().didPickSection(section(QStringLiteral("social")), QString());
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("presentAccountSetup social") });
    EXPECT_TRUE(host.selectedSections.empty());

    auto frame = std::make_shared<TSHistoryControllerStackFrame>();
    frame->setSection(section(QStringLiteral("before")));
    // The history controller is shared, so a frame is pushed here to tell keeping from forgetting;
    // an empty stack would look the same in both cases.
    TSHistoryController::sharedController()->pushBackButtonStackFrame(frame);

    // From the sub-section popover the history is kept.
    host.subsectionPopover = true;
    changes().didPickSection(section(QStringLiteral("sub")), QString());
    ASSERT_EQ(host.selectedSections.size(), 1u);
    EXPECT_TRUE(host.selectedSections[0].second);
    EXPECT_EQ(host.usageContext.value(QStringLiteral("source")).toString(), QStringLiteral("masthead"));
    EXPECT_FALSE(TSHistoryController::sharedController()->backButtonStackSections().empty());
    host.subsectionPopover = false;

    // From search the history is forgotten and the overlay goes.
    host.searchOverlay = true;
    changes().didPickSection(section(QStringLiteral("found")), QString());
    ASSERT_EQ(host.selectedSections.size(), 2u);
    EXPECT_FALSE(host.selectedSections[1].second);
    EXPECT_TRUE(TSHistoryController::sharedController()->backButtonStackSections().empty());
    EXPECT_FALSE(host.searchOverlay);

    changes().addMoreDidPickSection(section(QStringLiteral("guide")), QString(), QStringLiteral("root"));
    EXPECT_EQ(
        host.usageContext.value(QStringLiteral("rootGroupIdentifier")).toString(), QStringLiteral("root"));
}

TEST_F(PadRootSectionChangesTest, AddedSectionsUpdateTheContentsOnlyAfterFirstLaunch)
{
    const Sections added { section(QStringLiteral("new1")), section(QStringLiteral("new2")) };
    host.firstLaunchFinished = false;
    // Before first launch is done the post is dropped whole, not kept for later: the two events
    // counted below come from the second post alone.
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidAddTOCSectionsNotification, {}, sectionsInfo(added));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.events.empty());

    host.firstLaunchFinished = true;
    // The host's list is brought up to date before the post, because the notification announces a
    // change that has already been made.
    host.userSections.insert(host.userSections.end(), added.begin(), added.end());
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidAddTOCSectionsNotification, {}, sectionsInfo(added));
    EXPECT_EQ(host.calls.first(), QStringLiteral("setTocSections 0"));
    EXPECT_EQ(host.calls.last(), QStringLiteral("toast new1"));
    EXPECT_EQ(host.eventIdentifiers(), (QStringList { "sectionAdd", "sectionAdd" }));
    // Ten user sections, the cover stories and the two new ones make 13.
    EXPECT_EQ(host.sequence.tocSections().size(), 13u);
}

TEST_F(PadRootSectionChangesTest, RemovedSectionsReloadTheContentsASecondLater)
{
    // Held before the erase, because the notification has to carry a section that the list no
    // longer has.
    const auto removed = host.userSections[3];
    host.userSections.erase(host.userSections.begin() + 3);
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidRemoveTOCSectionNotification, {}, sectionsInfo({ removed }));
    ASSERT_EQ(host.events.size(), 1u);
    const auto event = std::dynamic_pointer_cast<TSUsageEventV1>(host.events[0]);
    EXPECT_EQ(
        event->interactionDataValueForKey(QStringLiteral("from")).toString(), QStringLiteral("tocView"));
    // The sequence shrinks at once, from 11 to 10; it is the reload that waits. The clock stops at
    // 0.9 and then 1.1 seconds, on either side of the delay.
    EXPECT_EQ(host.sequence.tocSections().size(), 10u);
    advance(0.9);
    EXPECT_FALSE(host.calls.contains(QStringLiteral("tryReloadingTOCSections")));
    advance(0.2);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("tryReloadingTOCSections")));
}

TEST_F(PadRootSectionChangesTest, AReorderRelaysOutEveryPageInTheNewOrder)
{
    // The swapped sections sit on different pages, s0 on the first and s5 on the second, so the
    // change reaches beyond one page.
    std::swap(host.userSections[0], host.userSections[5]);
    // This notification carries no info: the new order is read from the host.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidReorderTOCSectionNotification);
    EXPECT_EQ(flow().sectionIdentifiersForTableOfContentsView(*page(0)),
        (QStringList { kCoverStoriesIdentifier, "s5", "s1", "s2", "s3", "s4" }));
    const auto* placeholder = dynamic_cast<TSPadRootPlaceholderTOCPageView*>(page(0).get());
    ASSERT_TRUE(placeholder);
    // Tile 0 is the cover stories, so the first user section is tile 1.
    EXPECT_EQ(placeholder->tiles()[1]->sectionIdentifier(), QStringLiteral("s5"));
}

} // namespace
