#pragma once

#include <memory>

class TSButton;
class TSRibbonButton;
class TSTOCView;

namespace platform {
class ImageView;
class Label;
class Responder;
} // namespace platform

// The controls around a table-of-contents page's grid: the logotype on the tablet's first page,
// the content-guide ribbon at the top right, and in the band under the grid the refresh button, the
// page label ("Page 2 of 3"), the edit or done button and the settings button. Made at the first
// layout that needs them and kept; the page lays them out at every layout and wires their taps to
// its delegate. Main thread only.
class TSTOCPageControls {
public:
    explicit TSTOCPageControls(TSTOCView& page);
    ~TSTOCPageControls();

    void layoutLogo();
    void layoutControlBand();
    void layoutRibbon(bool searching);
    // Behind the tiles: the logo and the band; in front: the ribbon.
    void fixStackingOrder();

    const std::shared_ptr<platform::ImageView>& logoImageView() const { return logo_; }
    const std::shared_ptr<TSButton>& refreshButton() const { return refresh_; }
    const std::shared_ptr<TSButton>& settingsButton() const { return settings_; }
    const std::shared_ptr<platform::Label>& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<TSButton>& editButton() const { return edit_; }
    const std::shared_ptr<TSButton>& doneButton() const { return done_; }
    const std::shared_ptr<TSRibbonButton>& ribbonButton() const { return ribbon_; }

private:
    float centredInBand(float height) const;

    TSTOCView& page_;
    std::shared_ptr<platform::ImageView> logo_;
    std::shared_ptr<TSButton> refresh_;
    std::shared_ptr<TSButton> settings_;
    std::shared_ptr<platform::Label> pageLabel_;
    std::shared_ptr<TSButton> edit_;
    std::shared_ptr<TSButton> done_;
    std::shared_ptr<TSRibbonButton> ribbon_;
};
