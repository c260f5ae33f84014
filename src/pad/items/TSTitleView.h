#pragma once

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSPrimarySourceView.h"
#include "platform/base/Action.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Control;
}
class TSAttributedText;
class TSButton;
class TSFeed;
class TSItem;
class TSLabel;
class TSTitleView;

// What the title block asks of its item view. An answer left as std::nullopt leaves the title view's
// own rule alone; the author and date questions of the attribution block are NO without an answer.
class TSTitleViewDelegate {
public:
    virtual ~TSTitleViewDelegate() = default;
    virtual std::optional<bool> shouldShowPrimarySourceForTitleView(TSTitleView&) { return std::nullopt; }
    virtual bool shouldShowPrimarySourceAuthorForTitleView(TSTitleView&) { return false; }
    virtual bool shouldShowDateForTitleView(TSTitleView&) { return false; }
    virtual std::optional<bool> shouldShowSiteAttributionForTitleView(TSTitleView&) { return std::nullopt; }
    virtual std::optional<bool> shouldShowAuthorAttributionForTitleView(TSTitleView&) { return std::nullopt; }
    virtual std::optional<bool> shouldShowVisibilityForTitleView(TSTitleView&) { return std::nullopt; }
    virtual std::optional<bool> shouldShowCuratorButtonForTitleView(TSTitleView&) { return std::nullopt; }
    // The show-full-album button was pressed.
    virtual void showSectionForItem(TSTitleView&, const std::shared_ptr<TSItem>&) { }
    // Forwarded from the attribution block.
    virtual void socialAttributionViewTapped(TSTitleView&, platform::View*, const std::shared_ptr<TSItem>&) {
    }
    virtual void shoppingButtonPressed(TSTitleView&, TSButton*) { }
};

// The title block of a tablet item view: the headline over up to three lines, an attribution line
// under it (the site, linked to the article while the item is open, the author and the visibility),
// the attribution block (TSPrimarySourceView) under that, and on the right the curator (flip) and
// shopping buttons sitting on the title's last line. The item view sets the item, the title and the
// style before each layout and sizes it with sizeThatFits. Main thread.
class TSTitleView : public TSView, public TSPrimarySourceViewDelegate {
public:
    static constexpr float kButtonToButtonHorizontalSpacing = 10;
    static constexpr std::uint32_t kDefaultTitleMaxLineCount = 3;

    explicit TSTitleView(const platform::Rect& frame = platform::Rect());
    ~TSTitleView() override;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    // The attribution block takes the feed only when it is made.
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    // "" when none was set.
    QString title() const { return title_.isNull() ? QString(QLatin1String("")) : title_; }
    void setTitle(const QString& title);
    std::shared_ptr<const platform::Font> titleFont() const;
    void setTitleFont(const std::shared_ptr<const platform::Font>& font);
    platform::Color titleTextColor() const { return titleTextColor_; }
    void setTitleTextColor(const platform::Color& color);
    std::uint32_t titleMaxLineCount() const { return titleMaxLineCount_; }
    void setTitleMaxLineCount(std::uint32_t count) { titleMaxLineCount_ = count; }
    // A rectangle of the view taken by a button its owner lays over it (the item view's flip button
    // in its corner): the title's lines run around it, as they do around the view's own buttons.
    const platform::Rect& titleClearance() const { return titleClearance_; }
    void setTitleClearance(const platform::Rect& rect) { titleClearance_ = rect; }
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    bool shouldHyperlinkSiteAttribution() const { return shouldHyperlinkSiteAttribution_; }
    void setShouldHyperlinkSiteAttribution(bool on) { shouldHyperlinkSiteAttribution_ = on; }
    // A row of social buttons at the top right (the album page shows one); made by the row maker the
    // social buttons install, so nothing shows without it.
    bool showsSocialButtons() const { return showsSocialButtons_; }
    void setShowsSocialButtons(bool shows);
    const std::shared_ptr<TSItemSocialButtonRow>& socialButtonView() const { return socialButtonView_; }
    bool showsPhotoAlbumButton() const { return fullAlbumButton_ != nullptr; }
    void setShowsPhotoAlbumButton(bool shows);
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    std::shared_ptr<TSTitleViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSTitleViewDelegate>& delegate) { delegate_ = delegate; }

    // Made on first read.
    const std::shared_ptr<TSPrimarySourceView>& primarySourceView();
    const std::shared_ptr<TSPrimarySourceView>& existingPrimarySourceView() const
    {
        return primarySourceView_;
    }
    // Made on a read while it should show; otherwise the existing one or null.
    const std::shared_ptr<TSButton>& curatorButton();
    const std::shared_ptr<TSButton>& shoppingButton();
    const std::shared_ptr<TSButton>& fullAlbumButton() const { return fullAlbumButton_; }
    const std::shared_ptr<TSLabel>& attributionLabel() const { return attributionLabel_; }

    // --- What shows ------------------------------------------------------------------------------

    bool shouldShowPrimarySourceView();
    bool shouldShowSiteAttribution();
    bool shouldShowAuthorAttribution();
    bool shouldShowVisibility();
    bool shouldShowCuratorButton();
    bool shouldShowShoppingButton() const;
    bool shouldShowSiteAttributionImage();
    QString visibilityText() const;
    // A line of HTML-lite; every value from the feed in it is escaped, so that no feed text can
    // add a link or markup of its own.
    QString attributionText();
    std::shared_ptr<const platform::Font> attributionFont() const;
    std::shared_ptr<TSAttributedText> attributionAttributedString();

    // --- Layout ----------------------------------------------------------------------------------

    platform::Size sizeThatFits(platform::Size size) const override;
    platform::Size titleSizeThatFits(platform::Size size);
    float titleMaxHeight();
    void layoutSubviews() override;
    float buttonOriginY();
    float buttonHeight();
    platform::Rect curatorButtonFlowAroundRect();
    void updateTitleLabelAttributedStringIfNeeded();
    void resetTitleLabelAttributedString();
    void updateCuratorButtonImage();

    void shoppingButtonPressed(platform::Control* sender);
    void showFullAlbumButtonPressed(platform::Control* sender);
    QString accessibilityLabel();
    void tryShowHint();

    // --- As the attribution block's owner --------------------------------------------------------

    bool shouldShowAuthorForPrimarySourceView(TSPrimarySourceView& view) override;
    bool shouldShowDateForPrimarySourceView(TSPrimarySourceView& view) override;
    bool shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView& view) override;
    void socialAttributionViewTapped(
        TSPrimarySourceView& view, platform::View* tappedView, const std::shared_ptr<TSItem>& item) override;

private:
    bool delegateAllows(std::optional<bool> (TSTitleViewDelegate::*question)(TSTitleView&));
    void layoutTitleLabel();
    void layoutCuratorButton();
    void layoutShoppingButton();
    void layoutAttribution();
    void layoutPrimarySourceView();
    void layoutPhotoAlbumButton();
    void layoutSocialButtonView();
    // The width the social row and the album button take from the title's, with their margin.
    float socialColumnWidth() const;

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    QString title_;
    mutable std::shared_ptr<const platform::Font> titleFont_;
    platform::Color titleTextColor_;
    std::uint32_t titleMaxLineCount_ = kDefaultTitleMaxLineCount;
    platform::Rect titleClearance_;
    bool translucent_ = false;
    bool shouldHyperlinkSiteAttribution_ = false;
    bool lightweight_ = false;
    std::weak_ptr<TSTitleViewDelegate> delegate_;

    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> attributionLabel_;
    std::shared_ptr<TSPrimarySourceView> primarySourceView_;
    std::shared_ptr<TSButton> curatorButton_;
    std::shared_ptr<TSButton> shoppingButton_;
    std::shared_ptr<TSButton> fullAlbumButton_;
    std::shared_ptr<TSItemSocialButtonRow> socialButtonView_;
    bool showsSocialButtons_ = false;
};
