#pragma once

#include <QtCore/QString>

#include <memory>

class TSButton;
class TSOfflineStatusView;
class TSPopoverController;
class TSRibbonButton;
class TSSearchBar;
class TSTOCView;
class TSUnreadCountBubbleLabel;

namespace platform {
class ImageView;
class Label;
class Responder;
} // namespace platform

// The controls around a table-of-contents page's grid: the logotype on the tablet's first page, the
// own-account button at the top left, the content-guide ribbon and the search bar at the top right,
// and in the band under the grid the refresh button (the offline badge in its place while there is
// no connection), the playback button, the page label ("Page 2 of 3"), the edit or done button and
// the settings button with the support bubble. Made at the first layout that needs them and kept;
// the page lays them out at every layout and wires their taps to its delegate. Main thread only.
class TSTOCPageControls {
public:
    explicit TSTOCPageControls(TSTOCView& page);
    ~TSTOCPageControls();

    void layoutLogo();
    void layoutAccountButton(bool searching);
    void layoutControlBand();
    void layoutRibbon(bool searching);
    void layoutSearchBar(bool searching);
    // Shown only while the shared player has an item; a tablet only.
    void updatePlaybackButton();
    // Behind the tiles: the logo, the account button and the band; in front: the ribbon, then the
    // search bar.
    void fixStackingOrder();

    // The playback controls in a popover pointing down at the playback button.
    void showPlaybackPopover();
    // The popover closed: it is dropped.
    void popoverDidDismiss(const TSPopoverController& popover);

    // The page label's text: a watermark in the in-store demo, the service or variant for internal
    // testers, else the page number when there are several pages.
    QString pageLabelText() const;

    const std::shared_ptr<platform::ImageView>& logoImageView() const { return logo_; }
    const std::shared_ptr<TSButton>& accountButton() const { return account_; }
    const std::shared_ptr<TSButton>& refreshButton() const { return refresh_; }
    const std::shared_ptr<TSOfflineStatusView>& offlineView() const { return offline_; }
    const std::shared_ptr<TSButton>& playbackButton() const { return playback_; }
    const std::shared_ptr<TSButton>& settingsButton() const { return settings_; }
    const std::shared_ptr<TSUnreadCountBubbleLabel>& supportBubble() const { return supportBubble_; }
    const std::shared_ptr<platform::Label>& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<TSButton>& editButton() const { return edit_; }
    const std::shared_ptr<TSButton>& doneButton() const { return done_; }
    const std::shared_ptr<TSRibbonButton>& ribbonButton() const { return ribbon_; }
    const std::shared_ptr<TSSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<TSPopoverController>& popoverController() const { return popover_; }

private:
    float centredInBand(float height) const;
    std::shared_ptr<platform::Responder> target() const;

    TSTOCView& page_;
    std::shared_ptr<platform::ImageView> logo_;
    std::shared_ptr<TSButton> account_;
    std::shared_ptr<TSButton> refresh_;
    std::shared_ptr<TSOfflineStatusView> offline_;
    std::shared_ptr<TSButton> playback_;
    std::shared_ptr<TSButton> settings_;
    std::shared_ptr<TSUnreadCountBubbleLabel> supportBubble_;
    std::shared_ptr<platform::Label> pageLabel_;
    std::shared_ptr<TSButton> edit_;
    std::shared_ptr<TSButton> done_;
    std::shared_ptr<TSRibbonButton> ribbon_;
    std::shared_ptr<TSSearchBar> searchBar_;
    std::shared_ptr<TSPopoverController> popover_;
};
