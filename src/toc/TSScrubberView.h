#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/View.h"

#include <QtCore/QSet>

#include <cstdint>
#include <memory>
#include <vector>

class TSButton;
class TSScrubberViewDelegate;

namespace platform {
class Image;
class ImageView;
} // namespace platform

// The thin control at the bottom of a section page: one dot per visible page (as many as fit), a
// box over the current page's dot and a text button at each end (first and last page). Dragging
// along the dots moves the box with the finger and reports each page passed; lifting reports the
// chosen page. Skipped pages (ads) get no dot; indexes reported to the delegate are page indexes
// with the skipped pages counted. Main thread only; made with create().
class TSScrubberView : public platform::View {
    using Key = platform::ConstructionKey<TSScrubberView>;

public:
    enum Style : std::uint32_t { StylePage = 0, StyleDarkPage = 1, StyleTranslucent = 2 };
    static constexpr float kDotPitch = 20;
    static constexpr float kDotWidth = 4;
    static constexpr float kButtonGap = 16;

    static std::shared_ptr<TSScrubberView> create(const platform::Rect& frame = platform::Rect());
    TSScrubberView(Key, const platform::Rect& frame);
    ~TSScrubberView() override;

    std::shared_ptr<TSScrubberViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSScrubberViewDelegate> delegate) { delegate_ = std::move(delegate); }

    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    std::uint32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::uint32_t index);
    std::uint32_t displayedIndex() const { return displayedIndex_; }
    std::uint32_t count() const { return count_; }
    void setCount(std::uint32_t count);
    const QSet<std::uint32_t>& skipIndexes() const { return skipIndexes_; }
    void setSkipIndexes(QSet<std::uint32_t> indexes) { skipIndexes_ = std::move(indexes); }
    bool isTrackingSelection() const { return trackingSelection_; }
    bool shouldAnimateSelectionView() const { return shouldAnimateSelectionView_; }
    void setShouldAnimateSelectionView(bool on);
    bool isSnapshotting() const { return snapshotting_; }

    // Brings the scrubber to the front of its superview.
    void display();

    // Geometry of the dot row, after a layout.
    std::uint32_t visiblePageCount() const;
    std::uint32_t numberOfDots() const;
    float actualDotWidth() const;
    float startOffsetX() const;
    float selectionOffset() const;
    // The page whose dot lies under an offset along the row (skipped pages counted in the index).
    std::uint32_t indexForOffset(float offset) const;

    const std::shared_ptr<platform::ImageView>& dotsView() const { return dotsView_; }
    const std::shared_ptr<platform::ImageView>& selectionView() const { return selectionView_; }
    const std::shared_ptr<TSButton>& leftButton() const { return leftButton_; }
    const std::shared_ptr<TSButton>& rightButton() const { return rightButton_; }

    QString accessibilityText() const;
    void accessibilityIncrement();
    void accessibilityDecrement();
    void firstButtonPressed();
    void lastButtonPressed();

    void layoutSubviews() override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    void observeNotifications();
    void forgetLayout();
    void updateBackgroundColor();
    std::uint32_t skippedThrough(std::uint32_t index) const;
    std::uint32_t visibleIndexOf(std::uint32_t index) const;
    std::uint32_t pageForVisibleIndex(std::uint32_t visible) const;
    void updateFromLocation(float x);
    void moveSelectionView(float offset, bool tracking);
    void finishTracking(const platform::TouchSet& touches);
    void adjustByVisiblePages(std::int32_t amount);
    void snapshotStateChanged(const platform::Notification& notification, bool snapshotting);

    std::shared_ptr<platform::ImageView> dotsView_;
    std::shared_ptr<platform::Image> dotsImage_;
    // The picture and width the shown (cut) dots were made from.
    std::shared_ptr<platform::Image> dotsImageSource_;
    float dotsImageWidth_ = -1;
    std::shared_ptr<platform::ImageView> selectionView_;
    float trackingSelectionOffset_ = 0;
    std::shared_ptr<TSButton> leftButton_;
    std::shared_ptr<TSButton> rightButton_;
    platform::Size lastLayoutSize_;
    bool trackingSelection_ = false;
    bool shouldAnimateSelectionView_ = false;
    bool snapshotting_ = false;
    std::weak_ptr<TSScrubberViewDelegate> delegate_;
    std::uint32_t selectedIndex_ = 0;
    std::uint32_t displayedIndex_ = 0;
    std::uint32_t count_ = 0;
    QSet<std::uint32_t> skipIndexes_;
    std::uint32_t style_ = StylePage;
    std::vector<platform::ObservationToken> observers_;
};
