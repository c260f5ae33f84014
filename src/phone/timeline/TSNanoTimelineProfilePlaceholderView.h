#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSProfilePlaceholderView;

// The page of a profile with nothing in it: the profiles' placeholder (why it is empty, and how to
// get started) fills the page, under a see-through header. Main thread.
class TSNanoTimelineProfilePlaceholderView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineProfilePlaceholderView();
    ~TSNanoTimelineProfilePlaceholderView() override;
    QString className() const override { return QStringLiteral("TSNanoTimelineProfilePlaceholderView"); }

    // A new feed drops the placeholder, so the next use builds one for the new feed's profile.
    void setFeed(std::shared_ptr<TSFeed> feed) override;
    // Made on first use for the feed's section; null without one.
    const std::shared_ptr<TSProfilePlaceholderView>& profilePlaceholderView();

    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() const override { return true; }

protected:
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSProfilePlaceholderView> profilePlaceholderView_;
};
