#pragma once

#include "ui/TSImageButton.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform
class TSMagazineThumbnailButton;
class TSSection;
class TSShareCollectionButton;

// What a tile of the magazine picker grid tells the grid.
class TSShareCollectionButtonDelegate {
public:
    virtual ~TSShareCollectionButtonDelegate() = default;
    virtual void collectionButtonWasTapped(TSShareCollectionButton& button) = 0;
};

// One tile of the magazine picker grid: a magazine's cover, dimmed with a check mark that pops when
// picked, or the create-new tile. A tap on a magazine selects it (a second tap keeps it selected and
// pops the mark again) and tells the grid. Main thread.
class TSShareCollectionButton : public TSImageButton {
public:
    explicit TSShareCollectionButton(const platform::Rect& frame = platform::Rect());
    ~TSShareCollectionButton() override;
    QString className() const override { return QStringLiteral("TSShareCollectionButton"); }

    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine);
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder);
    void setDelegate(std::weak_ptr<TSShareCollectionButtonDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    bool shouldShowCreateNewLabel() const { return placeholder_; }
    float createNewLabelFontSize() const;
    const std::shared_ptr<TSMagazineThumbnailButton>& magazineView() const { return magazineView_; }
    const std::shared_ptr<platform::View>& dimView() const { return dimView_; }
    const std::shared_ptr<platform::ImageView>& checkmarkImageView() const { return checkmarkImageView_; }
    const std::shared_ptr<platform::Label>& createNewLabel() const { return createNewLabel_; }

    // The tap: selects, pops the check mark, tells the grid.
    void tapped();
    void layoutSubviews() override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

private:
    void popCheckmark();

    std::shared_ptr<TSSection> magazine_;
    bool placeholder_ = false;
    std::weak_ptr<TSShareCollectionButtonDelegate> delegate_;
    std::shared_ptr<TSMagazineThumbnailButton> magazineView_;
    std::shared_ptr<platform::View> dimView_;
    std::shared_ptr<platform::ImageView> checkmarkImageView_;
    std::shared_ptr<platform::Label> createNewLabel_;
};
