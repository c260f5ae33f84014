#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <memory>

namespace platform {

// One item of a collection view. Its own subviews go into contentView, which fills the bounds;
// backgroundView sits behind it, and selectedBackgroundView between the two while the cell is
// selected or highlighted. A cell shows no selection look of its own otherwise: subclasses override
// setSelected and setHighlighted for one.
class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const Rect& frame = Rect());
    ~CollectionViewCell() override;

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void layoutSubviews() override;

private:
    void updateSelectedBackground();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace platform
