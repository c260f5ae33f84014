#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"
#include "toc/TSPageboxView.h"

#include <memory>

class TSProfile;
class TSProfileView;

// A person's profile on a timeline page: the profiles' head in the top 240 points and, under it, a
// grid of the person's magazines. A magazine's tile opens it; no footer, bars or long press. Main
// thread.
class TSNanoTimelineProfileView : public TSNanoTimelineItemView, public TSPageboxViewDelegate {
public:
    static constexpr float kProfileViewHeight = 240;

    TSNanoTimelineProfileView();
    ~TSNanoTimelineProfileView() override;
    QString className() const override { return QStringLiteral("TSNanoTimelineProfileView"); }

    std::shared_ptr<TSProfile> profile() const;
    const std::shared_ptr<TSProfileView>& profileView() const { return profileView_; }
    const std::shared_ptr<TSPageboxView>& magazineGridPageboxView() const { return magazineGridPageboxView_; }
    platform::Rect profileViewBounds() const;
    platform::Rect magazineGridPageboxViewBounds() const;

    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowFullBleedImage() const override { return true; }
    bool shouldShowFlipIndicator() const override { return true; }
    bool useDarkFlipIndicator() const override { return true; }
    float flipIndicatorBottomMargin() const override { return 16; }
    platform::Rect itemContentFrame() const override;
    void layoutLowDensityStyle() override;

    // TSPageboxViewDelegate.
    void didTapShowSection(TSPageboxView& view, const std::shared_ptr<TSSection>& section) override;
    void didTapMoreButton(TSPageboxView& view) override;

private:
    std::shared_ptr<TSProfileView> profileView_;
    std::shared_ptr<TSPageboxView> magazineGridPageboxView_;
};
