#include "foundation/TSStringManager.h"
#include "layout/text/TSLabel.h"
#include "model/TSPost.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A view with content of its own: one shown subview and one its layout keeps hidden.
class ContentView : public TSItemView {
public:
    explicit ContentView(const platform::Rect& frame)
        : TSItemView(frame)
    {
        addSubview(content);
        addSubview(keptHidden);
        keptHidden->setHidden(true);
    }
    void layoutContentViews() override { ++contentLayouts; }
    std::shared_ptr<platform::View> content = std::make_shared<platform::View>();
    std::shared_ptr<platform::View> keptHidden = std::make_shared<platform::View>();
    int contentLayouts = 0;
};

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
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    EXPECT_TRUE(view->canSelect());
    EXPECT_TRUE(view->shouldRespondToLongPress());

    view->setAuthorMuted(true);
    view->layoutSubviews();
    ASSERT_TRUE(view->hiddenItemLabel());
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MUTED"));
    EXPECT_NE(view->hiddenItemLabel()->text(), QStringLiteral("HIDDEN_ITEM_TEXT_MUTED"));
    EXPECT_TRUE(testsupport::near(view->hiddenItemLabel()->frame(), view->contentFrame()));
    EXPECT_TRUE(view->content->isHidden());
    EXPECT_EQ(view->contentLayouts, 0);
    EXPECT_FALSE(view->canSelect());
    EXPECT_FALSE(view->shouldRespondToLongPress());

    view->setMarkedInappropriate(true);
    view->layoutSubviews();
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MARKED_INAPPROPRIATE"));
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
    owner->removed = true;
    EXPECT_TRUE(view->isRemovedFromFeedInternal());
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
    const auto label = view->hiddenItemLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(view->content->isHidden());

    view->setRemovedFromFeed(false);
    view->layoutSubviews();
    EXPECT_FALSE(view->hiddenItemLabel());
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_FALSE(view->content->isHidden());
    EXPECT_TRUE(view->keptHidden->isHidden());
    EXPECT_EQ(view->contentLayouts, 1);
    EXPECT_TRUE(view->canSelect());

    // And hides them again on the next hidden state.
    view->setAuthorMuted(true);
    view->layoutSubviews();
    EXPECT_TRUE(view->content->isHidden());
    EXPECT_EQ(view->hiddenItemLabel()->text(), loc("HIDDEN_ITEM_TEXT_MUTED"));
}

TEST(ItemViewHiddenStates, SetItemWithoutSignedInUserHidesNothing)
{
    auto view = std::make_shared<ContentView>(platform::Rect(0, 0, 400, 300));
    view->setItem(std::make_shared<TSPost>());
    EXPECT_FALSE(view->isMarkedInappropriate());
    EXPECT_FALSE(view->isAuthorMuted());
    EXPECT_TRUE(view->canSelect());
}

} // namespace
