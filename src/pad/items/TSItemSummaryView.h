#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSAttributedText;
class TSAvatarView;
class TSFeed;
class TSItem;
class TSItemSummaryView;
class TSLabel;

namespace platform {
class GestureRecognizer;
class TapGestureRecognizer;
class URL;
} // namespace platform

class TSItemSummaryViewDelegate {
public:
    virtual ~TSItemSummaryViewDelegate() = default;
    // Show the social card of the item's person, anchored on the tapped view.
    virtual void itemSummaryViewDidTapSocialAttributionView(
        TSItemSummaryView& summary, platform::View& tappedView, const std::shared_ptr<TSItem>& item)
        = 0;
};

// A short text summary of an item in a page template's box: the item's title, who shared it (and
// into which magazine), a line with the service icon, the time and the social counts, who flipped it,
// and the sharer's avatar; optionally the item's letter on the page before the title. A tap on the
// summary, or on its shared-by or flipped-by link, asks the owner to show that person's social card.
//
// The derived items and texts are built on first use and kept; another item starts afresh, new
// social activity rebuilds the counts line, and a significant time change rebuilds it too so that
// its relative time stays true. Main thread.
class TSItemSummaryView : public TSView {
public:
    explicit TSItemSummaryView(const platform::Rect& frame = platform::Rect());
    ~TSItemSummaryView() override;

    static std::shared_ptr<const platform::Font> itemTitleFont();
    static std::shared_ptr<const platform::Font> sharedByLabelFont();
    static float subtitleLabelFontSize() { return 14; }
    static std::shared_ptr<const platform::Font> subtitleLabelFont();
    static std::shared_ptr<const platform::Font> flippedByFont();
    static platform::Color flippedByColor();
    static constexpr float kLabelToLabelPadding = 2;
    static constexpr float kLabelToAvatarVerticalPadding = 6;
    static constexpr float kAvatarToLabelHorizontalPadding = 10;
    static constexpr float kAvatarDimension = 32;
    static constexpr float kNumberIndent = 22;

    // Avatar positions: below the text, left of the shared-by and subtitle lines, above the text.
    static constexpr std::uint32_t kAvatarBelow = 0;
    static constexpr std::uint32_t kAvatarLeft = 1;
    static constexpr std::uint32_t kAvatarAbove = 2;
    // Alignments of every line.
    static constexpr std::int32_t kAlignLeft = 0;
    static constexpr std::int32_t kAlignCenter = 1;
    static constexpr std::int32_t kAlignRight = 2;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    // Who shared the item depends on the feed: another feed derives the people again.
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    std::shared_ptr<TSItemSummaryViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSItemSummaryViewDelegate>& delegate) { delegate_ = delegate; }

    bool showsNumber() const { return showsNumber_; }
    void setShowsNumber(bool shows) { showsNumber_ = shows; }
    std::uint32_t displayedNumber() const { return displayedNumber_; }
    void setDisplayedNumber(std::uint32_t number) { displayedNumber_ = number; }
    std::uint32_t itemTitleMaxNumberOfLines() const { return itemTitleLines_; }
    void setItemTitleMaxNumberOfLines(std::uint32_t lines) { itemTitleLines_ = lines; }
    std::uint32_t sharedByLabelMaxNumberOfLines() const { return sharedByLines_; }
    void setSharedByLabelMaxNumberOfLines(std::uint32_t lines) { sharedByLines_ = lines; }
    std::uint32_t subtitleLabelMaxNumberOfLines() const { return subtitleLines_; }
    void setSubtitleLabelMaxNumberOfLines(std::uint32_t lines) { subtitleLines_ = lines; }
    std::uint32_t flippedByLabelMaxNumberOfLines() const { return flippedByLines_; }
    void setFlippedByLabelMaxNumberOfLines(std::uint32_t lines) { flippedByLines_ = lines; }
    std::int32_t alignment() const { return alignment_; }
    void setAlignment(std::int32_t alignment) { alignment_ = alignment; }
    std::uint32_t avatarPosition() const { return avatarPosition_; }
    void setAvatarPosition(std::uint32_t position) { avatarPosition_ = position; }

    // The labels and the avatar; each exists only while shown.
    const std::shared_ptr<TSLabel>& catalogLabel() const { return catalogLabel_; }
    const std::shared_ptr<TSLabel>& itemTitleLabel() const { return itemTitleLabel_; }
    const std::shared_ptr<TSLabel>& sharedByLabel() const { return sharedByLabel_; }
    const std::shared_ptr<TSLabel>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<TSLabel>& flippedByLabel() const { return flippedByLabel_; }
    const std::shared_ptr<TSAvatarView>& authorAvatarView() const { return authorAvatarView_; }

    const std::shared_ptr<TSItem>& sharedByItem();
    const std::shared_ptr<TSItem>& flippedByItem();
    QString itemTitleText() const;
    QString sharedByText();
    bool shouldShowMagazineName();
    const std::shared_ptr<TSAttributedText>& sharedByAttributedString();
    const std::shared_ptr<TSAttributedText>& subtitleLabelAttributedString();
    const std::shared_ptr<TSAttributedText>& flippedByAttributedString();
    bool shouldShowSharedByAvatar();
    bool shouldShowFlippedByLabel();

    platform::Rect titleContentRectForFrame(const platform::Rect& frame);
    platform::Rect detailContentRectForFrame(const platform::Rect& frame);

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

    // Forgets the counts and flipped-by texts and lays out again, with a new page snapshot.
    void updateSocialMetricsLabels();
    void timeDidChange();
    void handleTap(platform::GestureRecognizer& recognizer);
    // A link tapped in one of the labels: a commentary link of this summary's people opens their
    // social card; anything else goes on up the responder chain.
    void attributedLabelTappedURL(
        TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text);

private:
    void observeSocialItem(const std::shared_ptr<TSItem>& item);
    void startAfresh();
    void forgetDerivedValues();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSItemSummaryViewDelegate> delegate_;
    bool showsNumber_ = false;
    std::uint32_t displayedNumber_ = 0;
    std::uint32_t itemTitleLines_ = 1;
    std::uint32_t sharedByLines_ = 1;
    std::uint32_t subtitleLines_ = 1;
    std::uint32_t flippedByLines_ = 1;
    std::int32_t alignment_ = kAlignLeft;
    std::uint32_t avatarPosition_ = kAvatarBelow;

    std::shared_ptr<TSLabel> catalogLabel_;
    std::shared_ptr<TSLabel> itemTitleLabel_;
    std::shared_ptr<TSLabel> sharedByLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSLabel> flippedByLabel_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::shared_ptr<platform::TapGestureRecognizer> authorPopoverTapGR_;

    bool derivedItemsKnown_ = false;
    std::shared_ptr<TSItem> sharedByItem_;
    std::shared_ptr<TSItem> flippedByItem_;
    std::shared_ptr<TSAttributedText> sharedByAttributedString_;
    std::shared_ptr<TSAttributedText> subtitleLabelAttributedString_;
    std::shared_ptr<TSAttributedText> flippedByAttributedString_;

    platform::ObservationToken timeChangeToken_;
    std::vector<platform::ObservationToken> socialTokens_;
};
