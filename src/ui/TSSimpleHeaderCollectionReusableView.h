#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "ui/TSSimpleHeaderView.h"

inline const QString kTSSimpleHeaderCollectionReusableViewIdentifier
    = QStringLiteral("kTSSimpleHeaderCollectionReusableViewIdentifier");

// A simple header for collection views: it takes its whole bounds and its background colour.
class TSSimpleHeaderCollectionReusableView : public platform::CollectionReusableView {
public:
    using platform::CollectionReusableView::CollectionReusableView;

    static float preferredHeight() { return TSSimpleHeaderView::preferredHeight(); }
    const std::shared_ptr<TSSimpleHeaderView>& headerView();

    void layoutSubviews() override;

private:
    std::shared_ptr<TSSimpleHeaderView> headerView_;
};
