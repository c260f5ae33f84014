#pragma once

#include "ui/TSView.h"

#include "platform/base/Value.h"

#include <memory>

class TSAd;
class TSAdView;
class TSPage;
struct TSAdButtonModel;

// What an ad page view reports: a tap on one of the ad's hot spots (the hot-spot dictionary, with
// "clickURL" and "videoSupported") or on one of its buttons. The owner decides where the tap leads.
class TSAdViewDelegate {
public:
    virtual ~TSAdViewDelegate() = default;
    virtual void adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot) = 0;
    virtual void adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button) = 0;
};

// The base of the views that show an ad page: it holds the page and the ad on it and its delegate.
class TSAdView : public TSView {
public:
    explicit TSAdView(const platform::Rect& frame = platform::Rect());
    ~TSAdView() override;

    const std::shared_ptr<TSPage>& page() const { return page_; }
    // The ad is the page's ad (an ad page's first item).
    virtual void setPage(const std::shared_ptr<TSPage>& page);
    std::shared_ptr<TSAd> ad() const { return ad_; }

    std::shared_ptr<TSAdViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSAdViewDelegate>& delegate) { delegate_ = delegate; }

    // The ad's own page behind the picture (an ad is never transparent).
    static std::shared_ptr<TSAd> adForPage(const std::shared_ptr<TSPage>& page);

protected:
    virtual void adDidChange() { }

private:
    std::shared_ptr<TSPage> page_;
    std::shared_ptr<TSAd> ad_;
    std::weak_ptr<TSAdViewDelegate> delegate_;
};
