/*
 * Checks when an item view covers its content with a label, refuses selection, reports upward or
 * changes for a pinch or a picture. ContentView logs its content layouts, so a test can tell
 * whether the content or the label was laid out. Most hidden-state tests set a state, call
 * layoutSubviews() by hand and then read the label and the subviews, since the label and hiding
 * are checked after a layout pass. Other tests reach the view through the shared notification
 * center or the current user, or put it under ChainTop, whose handlers record the requests that
 * climb the superview chain.
 */
#include "ItemViewTestSupport.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSStringManager.h"
#include "items/TSItemNotifications.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Layer.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Geometry.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A view with content of its own: one shown subview and one its layout keeps hidden.
class ContentView : public TSItemView {
public:
    explicit ContentView(const platform::Rect& frame)
        : TSItemView(frame)
    {
        addSubview(content);
        addSubview(keptHidden);
        // Hidden before the item view hides anything itself, so a restore that simply unhid each
        // subview would be caught.
        keptHidden->setHidden(true);
    }
    void layoutContentViews() override
    {
        // Stays at 0 while a hidden state holds and the label stands in for the content; the tests
        // use the count to prove that.
        ++contentLayouts;
        // Keeps the selection as it was during each layout, because the snapshot test can no
        // longer see it once the picture is taken.
        selectedAtLayout.push_back(isSelected());
    }
    std::vector<bool> selectedAtLayout;
    std::shared_ptr<platform::View> content = std::make_shared<platform::View>();
    std::shared_ptr<platform::View> keptHidden = std::make_shared<platform::View>();
    int contentLayouts = 0;
};

// The answer is a plain field, so a test can change it after the view has its delegate and see
// whether the view asks again.
class RemovingOwner : public TSItemViewDelegate {
public:
    bool itemViewIsRemovedFromFeed(TSItemView&) override { return removed; }
    bool removed = false;
};

QString loc(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

TEST(ItemViewHiddenStates, FirstHiddenStateNamesTheLabelAndBlocksSelection)
{
    // Both answers are true to begin with, so the refusals further down can come only from the
    // hidden state.
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    EXPECT_TRUE(view->canSelect());
    EXPECT_TRUE(view->shouldRespondToLongPress());

    view->setAuthorMuted(true);
    view->layoutSubviews();
    ASSERT_TRUE(view->hiddenItemLabel());
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MUTED"));
    // The check above would also pass if the lookup handed the key back as its text; this one
    // makes sure a real string was found.
    EXPECT_NE(view->hiddenItemLabel()->text(), QStringLiteral("HIDDEN_ITEM_TEXT_MUTED"));
    EXPECT_TRUE(testsupport::near(view->hiddenItemLabel()->frame(), view->contentFrame()));
    EXPECT_TRUE(view->content->isHidden());
    // The layout pass placed the label and skipped layoutContentViews(), so the count has not
    // moved.
    EXPECT_EQ(view->contentLayouts, 0);
    EXPECT_FALSE(view->canSelect());
    EXPECT_FALSE(view->shouldRespondToLongPress());

    // The muted state is still set here. The text changes all the same, so the inappropriate mark
    // takes precedence over muting, whichever was set first.
    view->setMarkedInappropriate(true);
    view->layoutSubviews();
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MARKED_INAPPROPRIATE"));
    // The last subview is drawn in front, so the label has to be there to cover its siblings.
    EXPECT_EQ(view->subviews().back(), view->hiddenItemLabel());

    // Muted content shown anyway: only the inappropriate mark is left.
    view->setForceShowMutedContent(true);
    EXPECT_FALSE(view->isAuthorMuted());
}

TEST(ItemViewHiddenStates, OwnersRemovalCountsAsRemoved)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    auto owner = std::make_shared<RemovingOwner>();
    view->setDelegate(owner);
    // Changed after setDelegate() and without telling the view, so the checks below pass only if
    // the view asks its delegate at the time of the call.
    owner->removed = true;
    EXPECT_TRUE(view->isRemovedFromFeedInternal());
    // The two getters differ on purpose: this one reports the view's own flag, while the internal
    // one also counts the delegate's answer, which decides the text key and selection.
    EXPECT_FALSE(view->isRemovedFromFeed());
    EXPECT_EQ(view->hiddenItemTextKey(), QStringLiteral("HIDDEN_ITEM_TEXT_REMOVED"));
    EXPECT_FALSE(view->canSelect());
}

// When the hidden state clears, the label goes and the content it hid comes back; a subview that was
// hidden before stays hidden.
TEST(ItemViewHiddenStates, ClearingTheStateRestoresTheContent)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    view->setRemovedFromFeed(true);
    view->layoutSubviews();
    // Holds its own reference, so the label can still be asked for its superview after the view
    // has let go of it.
    const auto label = view->hiddenItemLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(view->content->isHidden());

    view->setRemovedFromFeed(false);
    view->layoutSubviews();
    EXPECT_FALSE(view->hiddenItemLabel());
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_FALSE(view->content->isHidden());
    EXPECT_TRUE(view->keptHidden->isHidden());
    // One layout, not two: the pass with the removed state set did not lay out the content, and
    // the pass after clearing did.
    EXPECT_EQ(view->contentLayouts, 1);
    EXPECT_TRUE(view->canSelect());

    // And hides them again on the next hidden state.
    view->setAuthorMuted(true);
    // Goes through hide, restore and hide again on one view, so leftovers from the first round,
    // such as a stale list of hidden subviews or the old text, would show here.
    view->layoutSubviews();
    EXPECT_TRUE(view->content->isHidden());
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MUTED"));
}

TEST(ItemViewHiddenStates, SetItemWithoutSignedInUserHidesNothing)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    // With nobody signed in there are no mutes or hidden links to match, and taking an item must
    // cope with that and leave both flags false.
    view->setItem(std::make_shared<TSPost>());
    EXPECT_FALSE(view->isMarkedInappropriate());
    EXPECT_FALSE(view->isAuthorMuted());
    EXPECT_TRUE(view->canSelect());
}

} // namespace

namespace {

// The root controller's stand-in above an item view: records what reaches it up the chain.
class ChainTop : public platform::View {
public:
    ChainTop()
    {
        // The handlers capture this and are registered on the view itself. Each one's parameters
        // must match what is sent with that action: an item alone here, an item and a section for
        // muting.
        handle(kTSMarkItemReadIfNeeded, [this](std::shared_ptr<TSItem> item) { marked.push_back(item); });
        handle(kTSConfirmMuteAuthorOfItem,
            [this](std::shared_ptr<TSItem> item, std::shared_ptr<TSSection> section) {
                muted.push_back(item);
                // Pushed together with the item, so the same index in both vectors belongs to one
                // request; the section may be null.
                mutedSections.push_back(section);
            });
        handle(kTSFollowAuthorOfItem, [this](std::shared_ptr<TSItem> item) { followed.push_back(item); });
    }
    std::vector<std::shared_ptr<TSItem>> marked, muted, followed;
    std::vector<std::shared_ptr<TSSection>> mutedSections;
};

TEST(ItemViewStates, RemovedFromFeedOnlyForTheVeryItemObject)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    auto item = std::make_shared<TSPost>();
    view->setItem(item);
    platform::Value::Dictionary info;
    // A different post with equally empty content. The view must compare object identity, or this
    // notification would mark it as removed too.
    info.set(QStringLiteral("item"),
        platform::Value(std::static_pointer_cast<platform::Object>(std::make_shared<TSPost>())));
    platform::NotificationCenter::defaultCenter().post(
        kTSItemRemovedFromFeedNotification, {}, platform::Value(info));
    EXPECT_FALSE(view->isRemovedFromFeed());

    // Replaces the entry in the same dictionary, so the only difference from the first post is
    // which object it names.
    info.set(QStringLiteral("item"), platform::Value(std::static_pointer_cast<platform::Object>(item)));
    platform::NotificationCenter::defaultCenter().post(
        kTSItemRemovedFromFeedNotification, {}, platform::Value(info));
    EXPECT_TRUE(view->isRemovedFromFeed());

    // A view that moved on to another item no longer hears of the old one.
    auto other = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    other->setItem(item);
    // The info dictionary still names the first item, so the post below would reach this view if
    // it kept listening for its former item.
    other->setItem(std::make_shared<TSPost>());
    platform::NotificationCenter::defaultCenter().post(
        kTSItemRemovedFromFeedNotification, {}, platform::Value(info));
    EXPECT_FALSE(other->isRemovedFromFeed());
}

TEST(ItemViewStates, SelectionByTheGridMarksReadUnlessSnapshotting)
{
    // Declared first and therefore destroyed last, after the views that may report usage while the
    // test runs.
    itemviewtest::ScopedRecordingUsage usage;
    auto top = std::make_shared<ChainTop>();
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    top->addSubview(view);
    auto item = std::make_shared<TSPost>();
    view->setItem(item);

    view->gridViewDidSetSelected(true); // the view itself is not selected
    EXPECT_TRUE(top->marked.empty());

    // Snapshotting begins before the selection, so wasSelectedBeforeSnapshot() has to answer with
    // the state at that start, false, and not with the current one.
    view->setSnapshotting(true);
    view->setSelected(true);
    EXPECT_FALSE(view->wasSelectedBeforeSnapshot());
    view->gridViewDidSetSelected(true);
    EXPECT_TRUE(top->marked.empty());
    EXPECT_FALSE(view->selectedViewEventV1()); // no usage events during a snapshot either
    view->setSnapshotting(false);

    // The view is still selected from the snapshot part. The count of exactly 1 below shows that
    // the earlier calls were dropped, not saved up and sent now.
    view->gridViewDidSetSelected(true);
    ASSERT_EQ(top->marked.size(), 1u);
    EXPECT_EQ(top->marked.front(), item);
    EXPECT_FALSE(view->isAccessibilityElement());
    EXPECT_TRUE(view->accessibilityViewIsModal());
}

TEST(ItemViewStates, AuthorActionsGoUpTheChainWithTheFeedsSectionOnlyWhenAsked)
{
    auto top = std::make_shared<ChainTop>();
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    top->addSubview(view);
    auto item = std::make_shared<TSPost>();
    // Four codes are sent, yet the counts below are two mutes and one follow, so one of them must
    // pass without any request.
    view->authorActionControllerDidSelectAction(5, item); // no feed: no section
    view->authorActionControllerDidSelectAction(4, item);
    view->authorActionControllerDidSelectAction(3, item);
    view->authorActionControllerDidSelectAction(99, item);
    // An ASSERT because the indexing below needs two entries; mutedSections grows in step with
    // muted.
    ASSERT_EQ(top->muted.size(), 2u);
    EXPECT_EQ(top->mutedSections[0], nullptr);
    EXPECT_EQ(top->mutedSections[1], nullptr);
    EXPECT_EQ(top->followed.size(), 1u);
}

TEST(ItemViewStates, LightweightReachesNestedViewsPastViewsWithoutTheMode)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    // Two plain views lie between the content and the views that have the mode. A walk that
    // stopped at the first view without it would not reach the label or the nested item view.
    auto middle = std::make_shared<platform::View>();
    auto deeper = std::make_shared<platform::View>();
    auto label = std::make_shared<TSLabel>();
    auto nested = std::make_shared<TSItemView>();
    view->content->addSubview(middle);
    middle->addSubview(deeper);
    deeper->addSubview(label);
    deeper->addSubview(nested);
    view->setLightweight(true);
    EXPECT_TRUE(label->isLightweight());
    EXPECT_TRUE(nested->isLightweight());
    view->setLightweight(false);
    EXPECT_FALSE(label->isLightweight());
}

TEST(ItemViewStates, PinchingTurnsTouchesOffAndShowsTheBorder)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    view->willBeginPinching();
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_TRUE(view->clipsToBounds());
    // Touches and clipping change at once, but the border is read after a layout pass, both when
    // the pinch begins and when it ends.
    view->layoutSubviews();
    EXPECT_EQ(view->layer()->borderWidth(), 1.0f);
    view->didEndPinching();
    view->layoutSubviews();
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_FALSE(view->clipsToBounds());
    EXPECT_EQ(view->layer()->borderWidth(), 0.0f);
}

} // namespace

namespace {

// The current user's mutes and hidden links reach a shown view through their notifications.
class ItemViewUserStates : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // The current user is shared by the whole process, so it is dropped here, before the base
        // class takes down its clock, or later tests would start signed in.
        TSUser::forgetCurrentUserForTesting();
        testsupport::VirtualClockTest::TearDown();
    }
    // The user's files have no folder here: their save errors are recorded, not printed.
    testsupport::ExpectAssertions quiet_;
};

TEST_F(ItemViewUserStates, MutingTheAuthorAndHidingTheLinkHideTheShownItem)
{
    const auto user = TSUser::create();
    // Set before the view takes its item, so the first lookup already has a user whose lists are
    // empty.
    TSUser::setCurrentUser(user);
    auto item = std::make_shared<TSPost>();
    item->setServiceName(QStringLiteral("twitter"));
    auto author = std::make_shared<TSAuthor>();
    author->setUsername(QStringLiteral("sam"));
    author->setIdentifier(QStringLiteral("ID7"));
    item->setAuthor(author);
    item->setSourceURLString(QStringLiteral("https://news.example/a"));
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    view->setItem(item);
    EXPECT_FALSE(view->isAuthorMuted());

    // No clock is advanced before the next check, so the mute has to reach the view within this
    // call.
    user->muteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(item));
    EXPECT_TRUE(view->isAuthorMuted());
    view->setForceShowMutedContent(true);
    EXPECT_FALSE(view->isAuthorMuted());

    // The link goes on the user's list before the notification is posted, so a view that looks its
    // item up on hearing it finds the new state.
    user->hideURLString(item->sourceURLString());
    platform::NotificationCenter::defaultCenter().post(kTSItemMarkedInappropriateNotification, item);
    EXPECT_TRUE(view->isMarkedInappropriate());
    // Showing muted content anyway is still on; it lifts the mute only, and the inappropriate mark
    // keeps blocking selection.
    EXPECT_FALSE(view->canSelect());
}

} // namespace

namespace {

TEST(ItemViewSnapshot, APictureOfTheViewItselfIsTakenOfItsDetailAndLeavesItAsItWas)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    view->setItem(std::make_shared<TSPost>());
    view->layoutIfNeeded();
    // Drops what the first layout recorded, leaving only the passes made for the picture.
    view->selectedAtLayout.clear();
    EXPECT_TRUE(copySnapshotImage(view.get()));
    // Exactly one entry, and it is true: the view was selected for a single layout, then put back
    // to unselected, as the next check shows.
    EXPECT_EQ(view->selectedAtLayout, std::vector<bool> { true }) << "laid out as the detail for the picture";
    EXPECT_FALSE(view->isSelected());
    EXPECT_FALSE(view->isSnapshotting());

    // The second round starts selected, to catch a snapshot that ends by deselecting instead of
    // restoring the earlier state.
    view->setSelected(true);
    EXPECT_TRUE(copySnapshotImage(view.get()));
    EXPECT_TRUE(view->isSelected());
    EXPECT_FALSE(view->isSnapshotting());
}

} // namespace
