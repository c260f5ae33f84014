#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/Control.h"

#include <memory>

namespace platform {
class Label;
}
class TSButton;
class TSHeaderCollectionReusableView;

class TSHeaderCollectionReusableViewDelegate {
public:
    virtual ~TSHeaderCollectionReusableViewDelegate() = default;
    // True from the Edit button, false from the Done button.
    virtual void headerCollectionReusableViewEditing(
        TSHeaderCollectionReusableView& /*header*/, bool /*editing*/)
    {
    }
};

// The one section header of the standard tile grid: a title at the bottom left and, at the right, an
// Edit and a Done button in the same place that cross-fade as editing starts and ends.
class TSHeaderCollectionReusableView : public platform::CollectionReusableView {
public:
    static constexpr double kCrossFadeDuration = 0.3;
    static constexpr float kMinimumButtonWidth = 34;
    // The title and buttons' row at the bottom; only it answers touches.
    static constexpr float kTitleRowHeight = 46;

    explicit TSHeaderCollectionReusableView(const platform::Rect& frame = platform::Rect());
    ~TSHeaderCollectionReusableView() override;

    std::shared_ptr<TSHeaderCollectionReusableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSHeaderCollectionReusableViewDelegate>& d) { delegate_ = d; }

    const std::shared_ptr<platform::Label>& titleLabel();
    const std::shared_ptr<TSButton>& editButton() const { return editButton_; }
    const std::shared_ptr<TSButton>& doneButton() const { return doneButton_; }

    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    // The grid's layout says in the attributes whether it is editing.
    void applyLayoutAttributes(const platform::CollectionViewLayoutAttributes& attributes) override;

    platform::Rect contentBounds() const;
    void setBackgroundColor(const platform::Color& color) override;
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSButton> makeButton(const QString& titleKey, const platform::ControlAction& action);

    std::weak_ptr<TSHeaderCollectionReusableViewDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSButton> editButton_, doneButton_;
    bool editing_ = false;
};
