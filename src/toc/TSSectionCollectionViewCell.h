#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class TSButton;
class TSSectionCollectionViewCell;
class TSSectionTileButton;

class TSSectionCollectionViewCellDelegate {
public:
    virtual ~TSSectionCollectionViewCellDelegate() = default;
    virtual void sectionCollectionViewCellRemovePressed(TSSectionCollectionViewCell& /*cell*/) { }
};

// A section's tile in the profile's tile grid. While editing (the grid's layout shrinks it and says
// so in its attributes) it shows a remove button that overhangs its top-left corner; the grid keeps
// later cells above earlier ones so that no neighbour covers that button. The tile button only
// draws: taps belong to the collection view.
class TSSectionCollectionViewCell : public platform::CollectionViewCell {
public:
    static constexpr float kRemoveButtonSide = 30;

    explicit TSSectionCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSSectionCollectionViewCell() override;

    const std::shared_ptr<TSSectionTileButton>& tileButton() const { return tileButton_; }
    const std::shared_ptr<TSButton>& removeButton() const { return removeButton_; }

    std::shared_ptr<TSSectionCollectionViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSSectionCollectionViewCellDelegate>& d) { delegate_ = d; }

    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    bool forceHideRemoveButton() const { return forceHideRemoveButton_; }
    void setForceHideRemoveButton(bool hide);
    bool shouldShowRemoveButton() const { return editing_ && !forceHideRemoveButton_; }

    // The standard form's tiles sit closer together and keep their shadow; the phone forms'
    // remove button takes touches from further around it, for a finger.
    void setStandardInterface(bool standard);

    // What the remove button's tap does.
    void removePressed();

    void prepareForReuse() override;
    void applyLayoutAttributes(const platform::CollectionViewLayoutAttributes& attributes) override;
    void layoutSubviews() override;
    // The remove button lies partly outside the bounds and still takes touches there.
    bool pointInside(platform::Point point, const platform::Event* event) const override;

private:
    float hitOutset() const { return standardInterface_ ? 3.f : 20.f; }

    std::shared_ptr<TSSectionTileButton> tileButton_;
    std::shared_ptr<TSButton> removeButton_;
    std::weak_ptr<TSSectionCollectionViewCellDelegate> delegate_;
    bool editing_ = false;
    bool forceHideRemoveButton_ = false;
    bool standardInterface_ = true;
};
