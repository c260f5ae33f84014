#pragma once

#include "phone/timeline/TSNanoTimelineGridView.h"

#include <memory>

class TSEducationView;
class TSImageView;
class TSPost;
namespace platform {
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform

// The opening page of the phone's cover-stories timeline: the heading and the logo at the top, the
// sources the cover stories feature, and the first post as a full-width picture with its title,
// author and age above the flip indicator. Its first stray tap plays the flip hint; later ones turn
// the page. On the first run of the simpler phone interfaces it shows, once, a panel that explains
// the reader instead.
class TSNanoTimelineInterstitialPageView : public TSNanoTimelineGridView {
public:
    TSNanoTimelineInterstitialPageView();
    ~TSNanoTimelineInterstitialPageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineInterstitialPageView"); }

    std::shared_ptr<TSPost> coverItem() const;
    bool shouldPreventLayoutItemView() const override { return true; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldPreventDropshadowsForHeader() const override { return true; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() override { return shouldShowEducation_; }
    bool shouldShowProgressView() const override { return false; }
    bool hasShownTapFlipHint() const { return hasShownTapFlipHint_; }
    // Decided when the page is made: the panel shows until it has once been seen.
    bool shouldShowEducation() const { return shouldShowEducation_; }
    TSEducationView* educationView() const { return educationView_.get(); }
    // A page that showed the panel marks it seen as it goes.
    void willDisappear() override;
    // The height of the strip above the picture.
    static float pictureTop();

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void handleTap(platform::Point location);
    bool isPointOverContent(platform::Point point) const;

    TSImageView* contentImageView() const { return contentImageView_.get(); }
    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* authorLabel() const { return authorLabel_.get(); }
    platform::Label* timeLabel() const { return timeLabel_.get(); }
    platform::Label* provenanceLabel() const { return provenanceLabel_.get(); }
    platform::View* bottomDividerLine() const { return bottomDividerLine_.get(); }

private:
    void layoutInterstitialView();
    void layoutEducationView();

    bool hasShownTapFlipHint_ = false;
    bool shouldShowEducation_ = false;
    std::shared_ptr<TSEducationView> educationView_;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::Label> coverStoriesLabel_;
    std::shared_ptr<platform::Label> featuringLabel_;
    std::shared_ptr<platform::Label> provenanceLabel_;
    std::shared_ptr<TSImageView> contentImageView_;
    std::shared_ptr<platform::ImageView> bottomGradientImageView_;
    std::shared_ptr<platform::ImageView> flipIndicatorImageView_;
    std::shared_ptr<platform::View> bottomDividerLine_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> authorLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
};
