#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

#include <QtCore/QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

namespace platform {

class ImageView;
class Label;

// Custom draws only what it is given; System gives the view's tint colour to titles and a faded
// look to highlighted titles, as the system's text buttons have.
enum class ButtonType : std::uint8_t { Custom = 0, System = 1 };

// A control that shows a title, an image and a background image, each chosen per state. A state
// without its own value uses the normal state's (so a selected and highlighted button shows the
// normal image unless one was set for selected|highlighted, as on the platform).
//
// Layout: the background fills backgroundRectForBounds; the image and the title sit side by side
// (image first) inside contentRectForBounds (the bounds less contentEdgeInsets), aligned together
// by the content alignments; each is then moved by its own edge insets. titleRectForContentRect and
// imageRectForContentRect are the overridable answers.
class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom, const Rect& frame = Rect());
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = Rect());
    ~Button() override;

    ButtonType buttonType() const { return type_; }

    // Per-state values; a null title or an absent colour or image clears the state's own value.
    void setTitle(const QString& title, ControlStates state);
    QString titleForState(ControlStates state) const;
    void setTitleColor(std::optional<Color> color, ControlStates state);
    std::optional<Color> titleColorForState(ControlStates state) const;
    void setTitleShadowColor(std::optional<Color> color, ControlStates state);
    std::optional<Color> titleShadowColorForState(ControlStates state) const;
    void setImage(std::shared_ptr<Image> image, ControlStates state);
    std::shared_ptr<Image> imageForState(ControlStates state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlStates state);
    std::shared_ptr<Image> backgroundImageForState(ControlStates state) const;

    // The values for the current state.
    QString currentTitle() const { return titleForState(state()); }
    std::optional<Color> currentTitleColor() const { return titleColorForState(state()); }
    std::optional<Color> currentTitleShadowColor() const { return titleShadowColorForState(state()); }
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The subviews that show the title and the image (the label's font, shadow offset and line
    // break mode are the caller's to set). Each is made when it is first needed, by this call or by
    // a title or image to show: most buttons show only one of the two, and a page holds many
    // buttons. Made, they sit in the order background, image, title, below anything added since.
    const std::shared_ptr<Label>& titleLabel() const;
    const std::shared_ptr<ImageView>& imageView() const;

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);

    // Darken the image while highlighted, and fade it while disabled, when the state has no image
    // of its own.
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool on) { adjustsImageWhenDisabled_ = on; }

    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    // The title and image side by side plus the content insets, at least the background image.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    void stateDidChange() override;

private:
    template <typename T> using PerState = std::map<std::uint32_t, T>;
    template <typename T> static const T* lookup(const PerState<T>& values, ControlStates state);
    Size titleSize() const;
    Size imageSize() const;
    // The x and y of an element of `size` placed with the other one (of otherWidth) beside it.
    Rect placeInContent(
        const Rect& contentRect, Size size, float before, float after, const EdgeInsets& insets) const;
    void updateContent();
    void updateContentFor(ControlStates state);
    // The part views, made hidden and put in their places on first use.
    Label& ensureTitleLabel() const;
    ImageView& ensureImageView() const;
    ImageView& ensureBackgroundView() const;
    // Puts a part just made, hidden, above the first of `partsBelow` made so far (the nearest
    // first), or under every other subview when none is.
    void insertPart(const std::shared_ptr<View>& part, std::initializer_list<const View*> partsBelow) const;

    ButtonType type_;
    PerState<QString> titles_;
    PerState<Color> titleColors_;
    PerState<Color> titleShadowColors_;
    PerState<std::shared_ptr<Image>> images_;
    PerState<std::shared_ptr<Image>> backgroundImages_;
    mutable std::shared_ptr<ImageView> backgroundView_;
    mutable std::shared_ptr<ImageView> imageView_;
    mutable std::shared_ptr<Label> titleLabel_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
};

} // namespace platform
