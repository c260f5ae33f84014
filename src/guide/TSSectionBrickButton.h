#pragma once

#include "ui/TSButton.h"

#include <memory>

namespace platform {
class Label;
}
class TSImageView;
class TSSection;

// One brick of a brick row: the section's brick picture filling it, and on request its title and
// its author's name over a darkened band at the bottom, inset by the brick's content insets. Its
// fonts are the sizes the row gives, or (at 0) sizes chosen from the brick's height. Main thread.
class TSSectionBrickButton : public TSButton {
public:
    explicit TSSectionBrickButton(const platform::Rect& frame = platform::Rect());
    ~TSSectionBrickButton() override;

    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(const std::shared_ptr<TSSection>& section);
    bool shouldShowTitle() const { return showsTitle_; }
    void setShouldShowTitle(bool on);
    bool shouldShowAuthor() const { return showsAuthor_; }
    void setShouldShowAuthor(bool on);
    platform::EdgeInsets brickContentInsets() const { return contentInsets_; }
    void setBrickContentInsets(platform::EdgeInsets insets);
    float titleFontSize() const { return titleFontSize_; }
    float authorFontSize() const { return authorFontSize_; }
    void setFontSizes(float title, float author);
    // The brick may offer to follow its section (the brick's "showAddButton"); the button shows only
    // while the person can still add the section.
    bool canShowAddButton() const { return canShowAddButton_; }
    void setCanShowAddButton(bool on);
    bool canUserAddSection() const;
    const std::shared_ptr<TSButton>& addButton() const { return addButton_; }
    void addButtonTapped();

    const std::shared_ptr<TSImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& authorLabel() const { return authorLabel_; }

    void layoutSubviews() override;

private:
    void layoutAddButton();

    std::shared_ptr<TSSection> section_;
    bool showsTitle_ = false;
    bool showsAuthor_ = false;
    platform::EdgeInsets contentInsets_;
    float titleFontSize_ = 0;
    float authorFontSize_ = 0;
    bool canShowAddButton_ = false;
    std::shared_ptr<TSButton> addButton_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<platform::View> band_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> authorLabel_;
};
