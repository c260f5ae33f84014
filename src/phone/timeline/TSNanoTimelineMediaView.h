#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

// The base of the views that show one picture or video with a caption: it builds the caption from
// the item (the site, the licence, the author of an item passed on from another service), lays out
// the media through layoutMediaViews and keeps a clear border view over it.
class TSNanoTimelineMediaView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineMediaView();
    ~TSNanoTimelineMediaView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineMediaView"); }

    std::shared_ptr<TSItem> flippedThirdPartyItem() const;
    bool shouldPrependThirdPartyItemAuthorDisplayNameToTitleString() const;
    bool shouldPrependSiteAttributionTextToTitleString() const;
    bool shouldAppendLicenseTextToTitleString() const;
    QString titleString() const;
    // The site and licence on a line of their own.
    virtual QString standaloneSiteAttributionString() const;
    bool shouldShowSiteAttributionLabel() const;
    virtual platform::Rect mediaContentFrame() const { return platform::Rect(); }
    platform::View* mediaBorderView() const { return mediaBorderView_.get(); }

protected:
    virtual void layoutMediaViews() { }
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<platform::View> mediaBorderView_;
};
