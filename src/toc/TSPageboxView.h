#pragma once

#include "images/TSImageView.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Control;
class Label;
} // namespace platform
class TSButton;
class TSPageBoxMoreButton;
class TSPageboxView;
class TSPaperButton;
class TSRemoteImage;
class TSSection;
class TSSectionGroup;
class TSSectionLink;

class TSPageboxViewDelegate {
public:
    virtual ~TSPageboxViewDelegate() = default;
    // A section button was tapped; null when its section could not be found.
    virtual void didTapShowSection(TSPageboxView& view, const std::shared_ptr<TSSection>& section) = 0;
    virtual void didTapMoreButton(TSPageboxView& view) = 0;
    virtual void didTapShowProfileSection(TSPageboxView&, const std::shared_ptr<TSSectionLink>&) { }
};

// A promotion box of one section group among a section's items: its sections as picture tiles
// (grid style) or as rows of names (list style), headed by the group's title, a logo or a profile
// button, closed by optional "more" and link buttons, and coloured by the service's render hint.
// Layout makes what it needs on first use and reuses the section buttons by index. Main thread.
class TSPageboxView : public TSView, public TSImageViewDelegate {
public:
    enum Style : std::int32_t { Grid = 0, List = 1 };
    enum LinkStyle : std::uint32_t { NoLink = 0, CustomLink = 1, OpenAppLink = 2, DownloadAppLink = 3 };
    static constexpr float kGridTileWidth = 130;
    static constexpr float kProfileGridTileWidth = 150;
    static constexpr float kGridTileHeight = 120;

    explicit TSPageboxView(const platform::Rect& frame = platform::Rect());
    ~TSPageboxView() override;

    const std::shared_ptr<TSSectionGroup>& sectionGroup() const { return sectionGroup_; }
    void setSectionGroup(const std::shared_ptr<TSSectionGroup>& group);
    const std::shared_ptr<TSSection>& selectedSection() const { return selectedSection_; }
    void setSelectedSection(const std::shared_ptr<TSSection>& section) { selectedSection_ = section; }
    // 0 means worked out from the space; in landscape the two are used the other way round.
    std::uint32_t portraitTileColumnCount() const { return portraitTileColumnCount_; }
    void setPortraitTileColumnCount(std::uint32_t count) { portraitTileColumnCount_ = count; }
    std::uint32_t portraitTileRowCount() const { return portraitTileRowCount_; }
    void setPortraitTileRowCount(std::uint32_t count) { portraitTileRowCount_ = count; }
    std::weak_ptr<TSPageboxViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSPageboxViewDelegate> delegate) { delegate_ = std::move(delegate); }
    float contentInset() const { return contentInset_; }
    void setContentInset(float inset) { contentInset_ = inset; }

    platform::Value renderHint() const;
    Style style() const;
    bool isProfileFirstPage() const;
    bool isProfileLaterPage() const;

    // Colours from the render hint; a missing or unreadable hint colour gives the default.
    platform::Color pageboxBackgroundColor() const;
    platform::Color pageboxTitleColor() const;
    platform::Color pageboxListTextColor() const;
    platform::Color pageboxListHighlightedTextColor() const;
    platform::Color pageboxListHighlightedBackgroundColor() const;
    platform::Color pageboxListDividerColor() const;

    bool shouldShowLinkButton() const;
    LinkStyle linkButtonStyle() const;
    QString linkButtonTitle() const;
    QString linkButtonURLString() const;
    static bool isDefaultTwitterAppInstalled();

    // Grid dimensions for the content rectangle; 0 columns or rows when it is too small for a tile.
    std::uint32_t columnCountForRect(const platform::Rect& rect) const;
    std::uint32_t rowCountForRect(const platform::Rect& rect) const;

    const std::vector<std::shared_ptr<TSButton>>& sectionButtons() const { return sectionButtons_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<TSImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<TSButton>& profileButton() const { return profileButton_; }
    const std::shared_ptr<TSPaperButton>& linkButton() const { return linkButton_; }
    const std::shared_ptr<TSPageBoxMoreButton>& moreButton() const { return moreButton_; }
    std::vector<platform::View*> accessibleElements() const;

    void tappedSectionButton(platform::Control* sender);
    void tappedProfileButton(platform::Control* sender);
    void pageBoxMoreButtonTapped();
    void pageBoxLinkButtonTapped(platform::Control* sender);

    void layoutSubviews() override;
    std::optional<float> maxScaleFactorForImageView(TSImageView& view, float suggestedScaleFactor) override;

private:
    platform::Color hintColor(const char* key, const platform::Color& fallback) const;

    std::shared_ptr<TSSectionGroup> sectionGroup_;
    std::shared_ptr<TSSection> selectedSection_;
    std::uint32_t portraitTileColumnCount_ = 0;
    std::uint32_t portraitTileRowCount_ = 0;
    std::weak_ptr<TSPageboxViewDelegate> delegate_;
    float contentInset_ = 0;

    std::shared_ptr<platform::View> backgroundView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSRemoteImage> logoImage_;
    std::shared_ptr<TSImageView> logoImageView_;
    std::shared_ptr<TSButton> profileButton_;
    std::shared_ptr<TSPaperButton> linkButton_;
    std::shared_ptr<TSPageBoxMoreButton> moreButton_;
    std::vector<std::shared_ptr<TSButton>> sectionButtons_;
    std::vector<platform::ObservationToken> hiddenMagazineTokens_;
};
