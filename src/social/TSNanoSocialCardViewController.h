#pragma once

#include "social/TSNanoSocialCardView.h"

#include "items/TSGridPopoverContents.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "ui/TSCustomNavViewController.h"

#include <memory>

class TSFeed;
class TSItem;
class TSLabel;
class TSNanoSocialCardViewController;
class TSSectionLink;
class TSUsageEventV1;
class TSUsageEventV2;

// What the card's presenter hears: it removes the card, and opens what was picked.
class TSNanoSocialCardViewControllerDelegate {
public:
    virtual ~TSNanoSocialCardViewControllerDelegate() = default;
    virtual void socialCardViewControllerDidFinish(TSNanoSocialCardViewController& card) = 0;
    virtual void socialCardViewControllerDidSelectSection(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSSectionLink>& section)
        = 0;
    virtual void socialCardViewControllerShowSectionForAuthorOfItem(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void socialCardViewControllerDidTapShowAllLikesForItem(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void socialCardViewControllerDidTapShowAllSharesForItem(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSItem>& item)
        = 0;
};

// The screen of everything social about one item: its source, likes, shares, flips, comments and a
// reply field, under a slim toolbar. Presented anew for each item: pushed on the phone's stack, or in
// the tablet page's popover (450 × 500). It logs how long it was viewed (paused while covered in its
// stack), and closes itself off its stack when its item is marked inappropriate. Main thread.
class TSNanoSocialCardViewController : public TSGridSocialCard, public TSNanoSocialCardViewDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;

    TSNanoSocialCardViewController();
    ~TSNanoSocialCardViewController() override;
    QString className() const override { return QStringLiteral("TSNanoSocialCardViewController"); }

    const ItemPtr& item() const { return item_; }
    void setItem(const ItemPtr& item) { item_ = item; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    void setShowsToolbar(bool shows) { showsToolbar_ = shows; }
    void setShowsBackButton(bool shows) { showsBackButton_ = shows; }
    void setShowsSocialButton(bool shows) { showsSocialButton_ = shows; }
    void setShowsPrimarySourceMiniSocialButtons(bool shows) { showsPrimarySourceMiniSocialButtons_ = shows; }
    void setHidePrimarySourcePickButton(bool hide) { hidePrimarySourcePickButton_ = hide; }
    void setShowsContentPreview(bool shows) { showsContentPreview_ = shows; }
    void setContentPreviewItem(const ItemPtr& item) { contentPreviewItem_ = item; }
    void setAvoidOverlappingKeyboard(bool avoid) { avoidOverlappingKeyboard_ = avoid; }
    bool replyFieldPreselected() const { return replyFieldPreselected_; }
    void setReplyFieldPreselected(bool preselected) { replyFieldPreselected_ = preselected; }
    const platform::Value& usageFromContextDict() const { return usageFromContextDict_; }
    void setUsageFromContextDict(const platform::Value& context) { usageFromContextDict_ = context; }
    // Off where the presenter logs the card's viewing itself (the tablet page's popover).
    void setLogsUsageEvents(bool logs) { logsUsageEvents_ = logs; }
    void setDelegate(std::weak_ptr<TSNanoSocialCardViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // The tablet page's popover hears the card through its own interface.
    void setGridDelegate(std::weak_ptr<TSGridSocialCardDelegate> delegate)
    {
        gridDelegate_ = std::move(delegate);
    }

    const std::shared_ptr<TSNanoSocialCardView>& socialCardView() const { return socialCardView_; }
    const std::shared_ptr<TSUsageEventV1>& socialCardViewEventV1() const { return eventV1_; }
    const std::shared_ptr<TSUsageEventV2>& socialCardViewEventV2() const { return eventV2_; }

    bool canLoseData() const override;
    void itemMarkedInappropriate();
    void tryBeginSocialCardUsageEventLogging();
    void tryFinishSocialCardUsageEventLogging();
    void pauseUsageEvents();
    void tryUnpauseUsageEvents();
    // A label's link: a section of the application's own scheme is the presenter's, others go on.
    void attributedLabelTappedURL(
        TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text);

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willShowInHistoryStack() override;
    void didShowInHistoryStack() override;

    void socialCardViewShowSectionForAuthorOfItem(TSNanoSocialCardView&, const ItemPtr& item) override;
    void socialCardViewDidSelectSection(
        TSNanoSocialCardView&, const std::shared_ptr<TSSectionLink>& section) override;
    void socialCardViewDidTapShowAllLikesForItem(TSNanoSocialCardView&, const ItemPtr& item) override;
    void socialCardViewDidTapShowAllSharesForItem(TSNanoSocialCardView&, const ItemPtr& item) override;
    void dismissNanoSocialCardView(TSNanoSocialCardView&) override;

private:
    ItemPtr item_;
    std::shared_ptr<TSFeed> feed_;
    bool showsToolbar_ = true;
    bool showsBackButton_ = true;
    bool showsSocialButton_ = true;
    bool showsPrimarySourceMiniSocialButtons_ = false;
    bool hidePrimarySourcePickButton_ = false;
    bool showsContentPreview_ = false;
    ItemPtr contentPreviewItem_;
    bool avoidOverlappingKeyboard_ = true;
    bool replyFieldPreselected_ = false;
    bool logsUsageEvents_ = true;
    platform::Value usageFromContextDict_;
    std::weak_ptr<TSNanoSocialCardViewControllerDelegate> delegate_;
    std::weak_ptr<TSGridSocialCardDelegate> gridDelegate_;
    std::shared_ptr<TSNanoSocialCardView> socialCardView_;
    std::shared_ptr<TSUsageEventV1> eventV1_;
    std::shared_ptr<TSUsageEventV2> eventV2_;
    platform::ObservationToken inappropriateToken_;
};
