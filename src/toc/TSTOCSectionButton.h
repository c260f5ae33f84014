#pragma once

#include "flip/TSVerticalFlipLayerController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Observable.h"
#include "platform/graphics/Color.h"
#include "toc/TSTOCButton.h"

#include <memory>
#include <optional>

class TSFeed;
class TSItem;
class TSRemoteImage;
class TSSection;
class TSTOCSectionButtonDelegate;
class TSTOCSectionContentView;

class TSSmallSpinnyView;

namespace platform {
class ActivityIndicatorView;
class Image;
class Label;
} // namespace platform

// The tile of one section on a table-of-contents page. With live content it shows the section's
// newest item (its text on a tile gradient, or a picture already in memory) under the section's
// name, and when the first item changes while its page is on screen it flips the new item in with
// a split-flap: the old upper half folds down about the centre line over the new content. Off
// screen it swaps without animation, and a tile that already shows an item waits until it is
// displayed. Two content views draw the halves. The page is its delegate and the target of its
// taps; in edit mode it shows a close button.
class TSTOCSectionButton : public TSTOCButton, public TSVerticalFlipLayerControllerDelegate {
public:
    TSTOCSectionButton(const platform::Rect& frame, std::shared_ptr<TSFeed> feed, bool isCoverStories,
        bool showsLiveContent);
    ~TSTOCSectionButton() override;

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    std::shared_ptr<TSSection> section() const;
    QString sectionIdentifier() const;
    bool isCoverStories() const { return isCoverStories_; }

    std::shared_ptr<TSTOCSectionButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTOCSectionButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    bool hasDelegate(const TSTOCSectionButtonDelegate* delegate) const;

    bool showsLiveContent() const { return showsLiveContent_; }
    void setShowsLiveContent(bool on);
    bool showsRemoveButton() const { return showsRemoveButton_; }
    void setShowsRemoveButton(bool on);
    // A tile whose section is being removed takes no new items.
    bool isRemoving() const { return removing_; }
    void setRemoving(bool on) { removing_ = on; }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item);
    void updateItemAndLoadingState();
    // A loading indicator on the tile for a second (the owner shows one on every tile at once).
    void showTemporaryLoadingProgress();
    void hideTemporaryLoadingProgress();
    void resetSubviews();
    void updateLoadingState();
    bool shouldShowLoadingProgress() const;
    // The no-items message: a live tile without an item whose loaded feed has none.
    bool shouldShowError() const;

    // The cover tile's line of the people behind the cover stories; null on other tiles.
    const QString& provenanceString() const { return provenanceString_; }
    void setProvenanceString(const QString& provenance);
    void updateProvenanceString();

    const std::shared_ptr<TSItem>& pendingItem() const { return pendingItem_; }
    // The item the tile would show now: the feed's first visible item (a group's first member).
    std::shared_ptr<TSItem> itemToShow() const;
    // Whether the tile shows a picture (one is there or still coming for the shown item).
    bool shouldShowImage() const;
    // The section's name (while a picture loads, with the debug default on, a note of that).
    QString title() const;
    bool shouldShowSubtitle() const;
    // What a text tile shows: a status update's text, a section item's section, else the title.
    QString backgroundText() const;
    // The source line under a text tile's text (a tablet only).
    QString backgroundAttribution() const;
    // What a screen reader says after the section's name.
    QString accessibilityValue() const;
    bool isFlipping() const { return flipController_ != nullptr; }
    // The picture the tile wants: the pending item's, else the shown item's.
    std::shared_ptr<TSRemoteImage> remoteImageToShow() const;
    bool isLoadingBackgroundImage() const { return isLoadingBackgroundImage_; }
    const std::shared_ptr<platform::Image>& backgroundImage() const { return backgroundImage_; }

    // What a service tile changes: whether it is a sign-in tile, its fill, its subtitle and how
    // that stands.
    virtual bool isAddServiceButton() const { return false; }
    virtual std::optional<platform::Color> fillColor();
    virtual QString subtitle() const;
    virtual std::int32_t subtitleMaxNumberOfLines() const { return isCoverStories_ ? 2 : 1; }
    virtual bool shouldBottomAlignSubtitle() const { return isCoverStories_; }

    void layoutSubviews() override;
    void setNeedsDisplayOfContent();
    // The close button (made on the first layout in edit mode).
    const std::shared_ptr<TSButton>& removeButton() const { return removeButton_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinny() const { return spinny_; }
    const std::shared_ptr<TSSmallSpinnyView>& smallSpinny() const { return smallSpinny_; }
    const std::shared_ptr<platform::Label>& errorTextLabel() const { return errorTextLabel_; }
    void sizeDidChange() override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void setBackgroundColor(const platform::Color& color) override;
    const std::shared_ptr<TSTOCSectionContentView>& topHalfView() const { return topHalfView_; }
    const std::shared_ptr<TSTOCSectionContentView>& bottomHalfView() const { return bottomHalfView_; }

    void animationDidStopForVerticalFlip(TSVerticalFlipLayerController& controller) override;

protected:
    bool shouldShowHighlightView() const override;

public:
    // The process-wide turn of text tiles through the gradients; for tests.
    static void resetGradientCounterForTesting();

private:
    void observeFeed();
    void observeImages();
    void imageDidBecomeReady(const platform::Notification& notification);
    void imageDidFailToLoad(const platform::Notification& notification);
    void updateItem();
    void tryUpdateImage();
    void beginPendingItemUpdate(std::shared_ptr<platform::Image> image);
    void updateFromPendingItemIfNeeded();
    void layoutContentViews();
    void layoutErrorTextLabel();
    void startShowingLoadingSpinny();
    void stopShowingLoadingSpinny();
    void loadBackgroundImage(const std::shared_ptr<TSRemoteImage>& remote);
    void restoreContentViews();
    void contentDidChange();
    bool isDisplayed();

    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSItem> pendingItem_;
    bool shouldUpdateFromPendingItem_ = false;
    bool needsDisplayedItemUpdate_ = false;
    std::shared_ptr<platform::Image> backgroundImage_;
    std::optional<platform::Color> textBackgroundColor_;
    std::shared_ptr<TSTOCSectionContentView> topHalfView_;
    std::shared_ptr<TSTOCSectionContentView> bottomHalfView_;
    std::shared_ptr<TSVerticalFlipLayerController> flipController_;
    platform::ObservationToken feedObserver_;
    bool observingFeed_ = false;
    bool isLoadingBackgroundImage_ = false;
    std::vector<platform::ObservationToken> imageObservers_;
    platform::Size lastLayoutSize_;
    std::weak_ptr<TSTOCSectionButtonDelegate> delegate_;
    std::shared_ptr<TSButton> removeButton_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<TSSmallSpinnyView> smallSpinny_;
    std::shared_ptr<platform::Label> errorTextLabel_;
    platform::ObservationToken loadingObserver_;
    QString provenanceString_;
    bool showTemporarySpinny_ = false;
    bool isCoverStories_ = false;
    bool showsLiveContent_ = true;
    bool showsRemoveButton_ = false;
    bool removing_ = false;
};
