#pragma once

#include "items/TSNanoMiniSocialButtons.h"

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSAttributedText;
class TSAttributionProfileBar;
class TSLabel;
namespace platform {
class Font;
}

// A social status on a timeline page: its text in a large font that steps down until it fits,
// centred in the content. In a compact item the footer shows the author and the whole text instead,
// centred in the view.
class TSNanoTimelineStatusUpdateView : public TSNanoTimelineItemView, public TSNanoMiniSocialButtonsHolder {
public:
    static constexpr float kDefaultFontSize = 24;
    static constexpr float kMinimumFontSize = 18;

    TSNanoTimelineStatusUpdateView();
    ~TSNanoTimelineStatusUpdateView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineStatusUpdateView"); }

    // The status shown: the one the item is attributed to. Kept once asked.
    std::shared_ptr<TSItem> statusUpdate() const;
    std::shared_ptr<TSItem> authorItem() const override;

    platform::Rect fullContentFrame() const override;
    bool shouldShowFooterView() const override;
    bool shouldShowFooterDividerLine() const override { return !isCompact(); }
    std::int32_t footerViewMaxNumberOfLines() const override;
    bool shouldForceShowAuthorTextInFooter() const override { return isCompact(); }
    bool shouldShowMiniSocialButtonsInFooter() const override { return !isCompact(); }
    bool shouldUseHighDensityLayout() const override { return false; }
    void setBackgroundColor(const platform::Color& color) override;

    std::shared_ptr<TSAttributedText> attributedStatusText() const;
    static std::shared_ptr<const platform::Font> textFontWithSize(float size);
    // Steps the font down by 2 points from the default until the text is shorter than the rect.
    void updateTextLabelFontAndSizeInRect(
        const platform::Rect& rect, float defaultFontSize, float minimumFontSize);

    TSLabel* textLabel() const { return textLabel_.get(); }
    // The slim bar naming the status's author when the status shown is not the item's author
    // (a status passed on by the own service), and the row of small social buttons under the text.
    bool shouldShowProfileBar() const;
    bool shouldShowSocialButtonsView() const;
    bool shouldHideTopProfileBarCaption() const override;
    bool shouldHideTopProfileBarSocialButtonsView() const override { return shouldShowSocialButtonsView(); }
    TSAttributionProfileBar* profileBar() const { return profileBar_.get(); }
    TSNanoMiniSocialButtons* socialButtonsView() const { return socialButtonsView_.get(); }

    // TSNanoMiniSocialButtonsDelegate.
    void miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutLowDensityStyle() override;
    platform::Responder* miniSocialButtonsResponder() override { return this; }

private:
    mutable std::shared_ptr<TSItem> statusUpdate_;
    mutable bool statusUpdateKnown_ = false;
    std::shared_ptr<TSLabel> textLabel_;
    std::shared_ptr<TSAttributionProfileBar> profileBar_;
    std::shared_ptr<TSNanoMiniSocialButtons> socialButtonsView_;
};
