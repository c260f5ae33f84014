/*
 * Fits a web page into a grid view's page through overrides: they answer no to the header's
 * divider line and title button and to the progress view, and tell the grid not to lay out item
 * views. The web view and its content object are held here side by side.
 */
#pragma once

#include "phone/timeline/TSNanoTimelineGridView.h"

#include <memory>

class TSNanoWebItemContent;

class TSWebItem;
class TSWebItemPage;
class TSWebItemWebView;

// A page that is one web view showing a web item's page, under the timeline header.
class TSNanoTimelineWebItemPageView : public TSNanoTimelineGridView {
public:
    TSNanoTimelineWebItemPageView();
    ~TSNanoTimelineWebItemPageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineWebItemPageView"); }

    void setPage(std::shared_ptr<TSPage> page) override;
    std::shared_ptr<TSWebItemPage> webItemPage() const;
    std::shared_ptr<TSWebItem> webItem() const;
    TSWebItemWebView* webItemWebView();

    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldPreventLayoutItemView() const override { return true; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() override { return true; }
    bool shouldShowProgressView() const override { return false; }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSWebItemWebView> webItemWebView_;
    // It remembers the address of the one load it lets through, so two web views must not share
    // it.
    std::shared_ptr<TSNanoWebItemContent> content_;
};
