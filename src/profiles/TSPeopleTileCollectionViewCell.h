#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace platform {
class Label;
}

// A people tile of the phone forms' grid (following, followers, find friends): a white title and a
// white subtitle of several lines on the content view's colour, which the grid sets.
class TSPeopleTileCollectionViewCell : public platform::CollectionViewCell {
public:
    static constexpr float kPadding = 10;

    explicit TSPeopleTileCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSPeopleTileCollectionViewCell() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
};
