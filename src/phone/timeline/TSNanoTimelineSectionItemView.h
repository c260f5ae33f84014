#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSSectionItem;
class TSSectionTileButton;

// A section standing as an item: a large tile of it, 5 : 6, centred in the content. A tap on the
// tile opens the section.
class TSNanoTimelineSectionItemView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineSectionItemView();
    ~TSNanoTimelineSectionItemView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineSectionItemView"); }

    std::shared_ptr<TSSectionItem> sectionItem() const;
    bool shouldShowFooterView() const override
    {
        return !isCompact() && TSNanoTimelineItemView::shouldShowFooterView();
    }
    bool shouldRespondToLongPress() const override { return false; }
    TSSectionTileButton* tileButton() const { return tileButton_.get(); }

protected:
    void layoutLowDensityStyle() override;

private:
    void didTapSectionButton();

    std::shared_ptr<TSSectionTileButton> tileButton_;
};
