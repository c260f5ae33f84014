#pragma once

#include "ui/TSButton.h"

#include <memory>

class TSFranchise;

// The button at the end of a franchise's last page that opens the full section the series comes
// from: its title with a chevron on the right, in bright link colours over a full-bleed picture.
class TSFranchiseMoreButton : public TSButton {
public:
    static constexpr float kChevronShift = 10;

    explicit TSFranchiseMoreButton(const platform::Rect& frame = platform::Rect());

    const std::shared_ptr<TSFranchise>& franchise() const { return franchise_; }
    void setFranchise(std::shared_ptr<TSFranchise> franchise) { franchise_ = std::move(franchise); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    void updateTextColorAndImage();

    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;

private:
    std::shared_ptr<TSFranchise> franchise_;
    bool translucent_ = false;
};
