#pragma once

#include "phone/shell/TSNanoDetailToolbar.h"

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSNanoDetailItemView;
class TSNanoDetailPostView;
namespace platform {
class Image;
}

// What a detail item view tells the detail that shows it. Every call is optional.
class TSNanoDetailItemViewDelegate {
public:
    virtual ~TSNanoDetailItemViewDelegate() = default;
    virtual void itemViewDidPressClose(TSNanoDetailItemView&) { }
    virtual void itemViewDidPressSignIn(TSNanoDetailItemView&, const QString& /*serviceName*/) { }
    // The page's picture of one of its inner pages is out of date.
    virtual void itemViewNeedsSnapshotAtIndex(TSNanoDetailItemView&, std::int32_t /*index*/) { }
    virtual void itemViewChangedNumberOfPages(TSNanoDetailItemView&, std::int32_t /*count*/) { }
    virtual void itemViewDidUpdateLeafbookUsageEvent(TSNanoDetailItemView&, const platform::Value&) { }
    virtual void postViewLeafbookArticleDidLoad(TSNanoDetailPostView&) { }
    virtual void postViewDidFailLoadWithError(TSNanoDetailPostView&, const platform::ErrorPtr&) { }
    virtual void postViewWebViewDidNavigateInlineToURL(
        TSNanoDetailPostView&, const platform::URL& /*url*/, bool /*isRootURL*/)
    {
    }
};

// The base of the views the phone's item detail shows for one item: it holds the item, its feed and
// the detail's toolbar along its top, and declares what the detail asks of a view while its inner
// pages turn, are pictured and are measured. The toolbar and the content are laid out again only
// when the view's size changed or its item did; the background is set at every pass. The toolbar
// always carries the item the view shows now. Main thread.
class TSNanoDetailItemView : public platform::View, public TSNanoDetailToolbarDelegate {
public:
    explicit TSNanoDetailItemView(const platform::Rect& frame = platform::Rect());
    ~TSNanoDetailItemView() override;
    QString className() const override { return QStringLiteral("TSNanoDetailItemView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    virtual void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    const std::shared_ptr<TSNanoDetailToolbar>& socialToolbar() const { return socialToolbar_; }
    std::shared_ptr<TSNanoDetailItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSNanoDetailItemViewDelegate>& delegate) { delegate_ = delegate; }

    // --- What the detail asks -------------------------------------------------------------------------
    // Whether the view has inner pages to turn.
    virtual bool canFlip() const { return false; }
    virtual std::shared_ptr<platform::Image> shareByEmailImage() { return nullptr; }
    virtual void willSnapshotAtIndex(std::int32_t) { }
    virtual void didSnapshotAtIndex(std::int32_t) { }
    virtual void didFlipToIndex(std::int32_t) { }
    virtual void didComeToRestAtIndex(std::int32_t) { }
    // The snapshot keys of the inner pages (null: none).
    virtual QString uniqueSectionIdentifier() const { return QString(); }
    virtual QString uniqueIdentifierForIndex(std::int32_t) const { return QString(); }
    virtual QString usageV1WebViewInteractionContentType() const;
    virtual QString usageV2WebViewInteractionContentType() const;
    virtual bool isShowingRoadblockView() const { return false; }
    void tryShowHint();

    // --- The toolbar's look ---------------------------------------------------------------------------
    static constexpr float kSocialToolbarHeight = 40;
    virtual float socialToolbarHeight() const { return kSocialToolbarHeight; }
    virtual platform::Color socialToolbarBackgroundColor() const;
    virtual bool shouldShowToolbarDividerLine() const { return false; }
    virtual bool socialToolbarUseDarkButtonColor() const { return true; }
    virtual bool shouldShowToolbarSocialButtons() const { return true; }
    virtual bool shouldUseTranslucentSocialToolbar() const { return false; }
    platform::Rect socialToolbarFrame() const;
    void layoutSocialToolbar();

    void layoutSubviews() override;
    void didTapCloseButtonInToolbar(TSNanoDetailToolbar& toolbar) override;

protected:
    // Subclasses lay their content out here, at a full layout.
    virtual void layoutContentViews() { }
    // The next layout pass is a full one.
    void resetLastLayoutSize() { lastLayoutSize_ = platform::Size(); }

private:
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSNanoDetailToolbar> socialToolbar_;
    std::weak_ptr<TSNanoDetailItemViewDelegate> delegate_;
    platform::Size lastLayoutSize_;
};
