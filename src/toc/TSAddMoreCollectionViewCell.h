#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class TSTOCAddSectionButton;

// The add-more and create-magazine tiles of the profile's tile grid: one add-section button over the
// whole cell. The button only draws; taps belong to the collection view.
class TSAddMoreCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit TSAddMoreCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSAddMoreCollectionViewCell() override;

    const std::shared_ptr<TSTOCAddSectionButton>& addSectionButton() const { return addSectionButton_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSTOCAddSectionButton> addSectionButton_;
};
