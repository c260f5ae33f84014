/*
 * Checks what the root's item actions ask of their host, using a fake that answers questions from
 * plain fields and writes commands into lists instead of carrying them out. A test sets the
 * fields, calls an action and compares the lists; since several commands share the steps list, its
 * order is the order of the calls. Completions and replays handed to the host are stored, and the
 * test runs them when the sign-in, the alert's answer or the dismissal is meant to happen. The
 * same fake hosts the usage events, so both sides see one open item.
 */
#include "AdsWebUsageTestSupport.h"

#include "model/TSAuthor.h"
#include "model/TSSectionCover.h"
#include "pad/root/TSPadRootItemActions.h"
#include "pad/root/TSPadRootItemActionsHost.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "pad/root/TSPadRootUsageEventsHost.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSService.h"

#include <gtest/gtest.h>

using adswebtest::adPost;
using adswebtest::feedWithSection;

namespace {

class FakeActionsHost : public TSPadRootItemActionsHost, public TSPadRootUsageEventsHost {
public:
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    TSPadRootUsageEvents& usageEvents() override { return events; }
    bool isPopoverVisible() const override { return popover; }
    // The flag drops at once, as if the dismissal had already ended, so the next round finds no
    // popover and moves on to the next obstacle.
    void dismissPopoverAnimated(bool) override
    {
        popover = false;
        steps << "popover";
    }
    bool isSelectedGridViewPopoverVisible() const override { return gridPopover; }
    void dismissSelectedGridViewPopoverAnimated(bool) override
    {
        gridPopover = false;
        steps << "grid popover";
    }
    std::shared_ptr<TSItem> selectedGridViewSelectedItem() const override { return openItem; }
    // Clearing openItem also changes what selectedItem() tells the usage events, because both
    // answers come from this one field.
    void deselectSelectedGridViewItemAnimated(bool) override
    {
        openItem = nullptr;
        steps << "deselect";
    }
    void updateSnapshotForSelectedPage() override { steps << "snapshot"; }
    void showFirstContentPageAnimated(bool) override { steps << "flip"; }
    void clearSnapshotForFirstContentPage() override { steps << "clear snapshot"; }
    void updateCachedPagesPreservingAdjacentPages(bool) override { steps << "trim cache"; }
    void setItems(const std::vector<std::shared_ptr<TSItem>>&) override { steps << "items"; }
    void removeItemFromFeed(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&, const QString& text) override
    {
        feedback << text;
    }
    void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>&, const QString& id) override
    {
        promoted << id;
    }
    // Address and title are joined by one space, the form the expected strings in the cart test
    // are written in.
    void presentWebViewControllerWithURL(const platform::URL& url, const QString& title) override
    {
        presented << url.absoluteString() + QStringLiteral(" ") + title;
    }

    // Knows the one service by its identifier and gives null for every other name.
    std::shared_ptr<TSService> serviceWithId(const QString& id) const override
    {
        return id == service->identifier() ? service : nullptr;
    }
    bool isLoggedIntoServiceNamed(const QString&) const override { return signedIn; }
    QString screenNameOnService(const QString&) const override { return QStringLiteral("reader"); }
    void showLoginAlertForSocialAction(
        std::int32_t type, const QString& name, const std::shared_ptr<TSItem>&) override
    {
        steps << QStringLiteral("sign in %1 to %2").arg(type).arg(name);
    }
    // Kept but not run: calling pending() from a test plays the moment the sign-in has succeeded.
    void trySetPendingSocialAction(std::function<void()> replay) override { pending = std::move(replay); }
    // The parts are joined as title|message|cancel|other buttons, so a test can check the buttons
    // by the end of the string. The completion is held until the test answers the alert.
    void showAlert(const QString& title, const QString& message, const QString& cancel,
        const QStringList& others, AlertCompletion completion) override
    {
        alerts << title + QStringLiteral("|") + message + QStringLiteral("|") + cancel + QStringLiteral("|")
                + others.join(QStringLiteral(","));
        alertCompletion = std::move(completion);
    }
    void followAuthorOfItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&) override
    {
        follows.push_back(item);
    }

    // Records the request and holds the completion, which lets a test look at the state between
    // the start and the end of the dismissal.
    void dismissModalViewControllerAnimated(std::function<void()> completion) override
    {
        steps << "dismiss";
        dismissed = std::move(completion);
    }
    // The suffix appears only when push is true, so one string checks both arguments.
    void selectAndFlipToSection(const std::shared_ptr<TSSection>& section, bool push) override
    {
        steps << QStringLiteral("open %1%2").arg(section->identifier(), push ? " with a push" : "");
    }

    // Usage events' side.
    std::shared_ptr<TSItem> selectedItem() const override { return openItem; }
    std::shared_ptr<TSGridView> selectedGridView() const override { return nullptr; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return nullptr; }
    std::vector<std::shared_ptr<TSSection>> tocSections() const override { return {}; }
    std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>&) const override
    {
        return nullptr;
    }
    std::shared_ptr<TSFranchise> franchiseOfSelectedPageView() const override { return nullptr; }
    std::vector<std::shared_ptr<TSPage>> existingPagesForFranchise(
        const std::shared_ptr<TSFranchise>&) const override
    {
        return {};
    }
    bool isSelectedPageViewSectionPreviewPage() const override { return false; }

    // Its section is the magazine being read; the promotion test compares against this identifier.
    std::shared_ptr<TSFeed> feed = feedWithSection(QStringLiteral("feed/mag"));
    // Built from the host while the members declared below it do not exist yet, so its constructor
    // must not read them through the reference it is given.
    TSPadRootUsageEvents events { *this };
    bool popover = false;
    bool gridPopover = false;
    std::shared_ptr<TSItem> openItem;
    QStringList steps;
    QStringList feedback;
    QStringList promoted;
    QStringList presented;
    // The format puts an @ before a name, which is why the follow question is expected to say @Ada
    // and @reader.
    std::shared_ptr<TSService> service = [] {
        auto s = std::make_shared<TSService>();
        s->setIdentifier(QStringLiteral("chirp"));
        s->setProfilePopOverUserNameFormat(QStringLiteral("@%@"));
        return s;
    }();
    bool signedIn = false;
    std::function<void()> pending;
    QStringList alerts;
    AlertCompletion alertCompletion;
    std::vector<std::shared_ptr<TSItem>> follows;
    std::function<void()> dismissed;
};

class PadRootItemActions : public ::testing::Test {
protected:
    // Declared before the host so that it is in place before the host's usage events are built and
    // goes away after them.
    adswebtest::ScopedRecordingUsage usage;
    FakeActionsHost host;
    // Declared last, so it is destroyed before the host it was created with.
    std::shared_ptr<TSPadRootItemActions> actions = TSPadRootItemActions::create(host);
};

// With the social popover up over an open item, the flip to the section cover takes three rounds,
// each started again by the end of the dismissal before it.
TEST_F(PadRootItemActions, FlipToSectionCoverDismissesOneThingAtATime)
{
    host.popover = true;
    host.openItem = adPost(QStringLiteral("open"));
    actions->tryFlipToSectionCover();
    // The expected rounds are popover, then deselect, then flip, after which nothing is left to
    // try. The limit of five steps ends the loop if the actions kept asking for more, so the
    // comparison below fails instead of the test hanging.
    while (actions->shouldTryFlipToSectionCover() && host.steps.size() < 5)
        actions->tryFlipToSectionCover();
    EXPECT_EQ(host.steps, QStringList({ "popover", "deselect", "flip" }));
    EXPECT_FALSE(actions->shouldTryFlipToSectionCover());
}

TEST_F(PadRootItemActions, PromotingFlipsOnlyInTheMagazineRead)
{
    auto cover = std::make_shared<TSSectionCover>();
    host.feed->setSectionCover(cover);
    const auto item = adPost(QStringLiteral("story"));
    // The feed being read is feed/mag, so promoting into feed/other must reach the host but leave
    // the pages on screen alone.
    actions->promoteItemToCover(item, TSSection::sectionWithIdentifier(QStringLiteral("feed/other")));
    EXPECT_EQ(host.promoted, QStringList({ "feed/other" }));
    EXPECT_TRUE(host.steps.isEmpty());

    // Now the target is the magazine on screen: its cover takes the item, and the old snapshot and
    // cached pages are dropped before the flip, so that the flip does not show the former cover.
    actions->promoteItemToCover(item, TSSection::sectionWithIdentifier(QStringLiteral("feed/mag")));
    EXPECT_EQ(cover->mainItem(), item);
    EXPECT_EQ(host.steps, QStringList({ "clear snapshot", "trim cache", "flip" }));
}

// The cart counts on the section's event and logs its own event, then opens the page.
TEST_F(PadRootItemActions, ShoppingCartCountsAndOpens)
{
    // The counts are read from the section's view event, so that event has to be open before the
    // cart is shown.
    host.events.tryBeginLoggingSectionViewEvent();
    const platform::URL cart(QStringLiteral("https://shop.example.com/cart"));
    actions->displayShoppingCartWithURL(cart, adPost(QStringLiteral("thing")));
    // One call carries an item and the other null. Afterwards each of the two counters stands at
    // 1, while the page was opened both times.
    actions->displayShoppingCartWithURL(cart, nullptr);
    const auto& section = host.events.sectionViewEventV1();
    EXPECT_EQ(section->interactionDataValueForKey("addToCart").toInt64(), 1);
    EXPECT_EQ(section->interactionDataValueForKey("viewCart").toInt64(), 1);
    EXPECT_EQ(host.presented, QStringList(2, "https://shop.example.com/cart Continue Browsing"));
}

// Signed out, following prompts for the sign-in and follows once it brought the account; signed in,
// it asks first, naming the author (by display name when there is no user name) and the reader.
TEST_F(PadRootItemActions, FollowingAnAuthorAsksOrSignsInFirst)
{
    auto item = adPost(QStringLiteral("story"));
    item->setServiceName(QStringLiteral("chirp"));
    auto author = std::make_shared<TSAuthor>();
    author->setDisplayName(QStringLiteral("Ada"));
    item->setAuthor(author);

    actions->followAuthorOfItem(item);
    EXPECT_EQ(host.steps, QStringList({ "sign in 10 to chirp" }));
    EXPECT_TRUE(host.follows.empty());
    ASSERT_TRUE(host.pending);
    // signedIn is still false here, so the replay has to follow directly; another pass through the
    // sign-in check would only prompt again and leave follows empty.
    host.pending();
    EXPECT_EQ(host.follows.size(), 1u);

    host.signedIn = true;
    // A visible popover has to be gone by the time the question is put.
    host.popover = true;
    actions->followAuthorOfItem(item);
    EXPECT_FALSE(host.popover);
    ASSERT_EQ(host.alerts.size(), 1);
    EXPECT_TRUE(host.alerts.front().contains("Follow @Ada as @reader on"))
        << host.alerts.front().toStdString();
    EXPECT_TRUE(host.alerts.front().endsWith("|Cancel|Follow"));
    // The completion gets the pressed button's title and whether it was the cancel one. Cancel
    // leaves the count at 1; Follow, given to the same completion, raises it to 2.
    host.alertCompletion(QStringLiteral("Cancel"), true);
    EXPECT_EQ(host.follows.size(), 1u);
    host.alertCompletion(QStringLiteral("Follow"), false);
    EXPECT_EQ(host.follows.size(), 2u);
}

TEST_F(PadRootItemActions, FoundSectionOpensAfterTheScreenHasGone)
{
    actions->findFriendsViewControllerDidSelectSection(
        TSSection::sectionWithIdentifier(QStringLiteral("feed/ada")));
    // Only the dismissal may have been asked for so far; the section opens from its completion, so
    // the new page does not come up beneath a screen still closing.
    EXPECT_EQ(host.steps, QStringList({ "dismiss" }));
    ASSERT_TRUE(host.dismissed);
    host.dismissed();
    EXPECT_EQ(host.steps, QStringList({ "dismiss", "open feed/ada with a push" }));
}

TEST_F(PadRootItemActions, RemovingFromTheMagazineSaysWhereFrom)
{
    host.feed->section()->setDisplayName(QStringLiteral("Weekend"));
    const auto item = adPost(QStringLiteral("story"));
    actions->removeItemFromCurrentCollection(item);
    EXPECT_EQ(host.feedback, QStringList({ "Removed from Weekend" }));
    // The same item object is remembered as removed, besides the message given to the host.
    EXPECT_EQ(actions->removedItems(), std::vector<std::shared_ptr<TSItem>>({ item }));
}

} // namespace
