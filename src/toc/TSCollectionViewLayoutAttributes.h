#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <memory>

// Layout attributes that also carry whether the grid is editing, so that a cell takes its editing
// look from the same pass that places it.
class TSCollectionViewLayoutAttributes : public platform::CollectionViewLayoutAttributes {
public:
    TSCollectionViewLayoutAttributes() = default;
    ~TSCollectionViewLayoutAttributes() override;

    std::shared_ptr<platform::CollectionViewLayoutAttributes> copy() const override;
    bool isEqual(const platform::CollectionViewLayoutAttributes& other) const override;

    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { editing_ = editing; }

private:
    bool editing_ = false;
};
