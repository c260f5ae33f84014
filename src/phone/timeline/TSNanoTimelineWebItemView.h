#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSNanoWebItemContent;
class TSWebItem;
class TSWebItemWebView;

// A web item on a timeline page: the page the server made for it, over the whole item, header and
// footer areas included. The page cannot navigate away or reach the program's commands.
class TSNanoTimelineWebItemView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineWebItemView();
    ~TSNanoTimelineWebItemView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineWebItemView"); }

    std::shared_ptr<TSWebItem> webItem() const;
    void setItem(std::shared_ptr<TSItem> item) override;
    TSWebItemWebView* webItemWebView();

    bool shouldUseHighDensityLayout() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldShowFooterDividerLine() const override { return false; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() const override { return true; }

protected:
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSWebItemWebView> webItemWebView_;
    std::shared_ptr<TSNanoWebItemContent> content_;
};
