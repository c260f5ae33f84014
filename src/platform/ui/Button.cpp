/*
 * Keeps a button's titles, colours and images per control state and shows those of the current
 * state through up to three subviews: background, image and title, from back to front. A lookup
 * takes the state's own value, else the normal state's. Setters store a value and, if it can
 * affect what is showing, call updateContent, which makes the parts on first need and fills them;
 * state and tint changes call it too. layoutSubviews refreshes the content again and then places
 * the parts, because the title is measured from its label rather than from the stored strings.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace platform {

namespace {

const Color kSystemTint = Color::rgb(0, 122.0f / 255.0f, 1, 1);
// Title colour of a disabled system button that has no title colour set for its state or for the
// normal one.
const Color kDisabledTitle = Color::white(0.56f, 1);

} // namespace

std::shared_ptr<Button> Button::create(ButtonType type, const Rect& frame)
{
    return std::make_shared<Button>(type, frame);
}

Button::Button(ButtonType type, const Rect& frame)
    : Control(frame)
    , type_(type)
{
    setOpaque(false);
    updateContent();
}

Button::~Button() = default;

const std::shared_ptr<Label>& Button::titleLabel() const
{
    // Making the label here means the returned pointer is not null, even on a button without a
    // title.
    ensureTitleLabel();
    return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView() const
{
    ensureImageView();
    return imageView_;
}

// The parts are made from const accessors (a caller styling the title of a button that shows none
// yet); making one changes no value the button answers, only which hidden subviews it holds.
Label& Button::ensureTitleLabel() const
{
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setFont(Font::systemFont(15));
        titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
        // The parts that belong below are listed nearest first: above the image if there is one,
        // else above the background.
        insertPart(titleLabel_, { imageView_.get(), backgroundView_.get() });
    }
    return *titleLabel_;
}

ImageView& Button::ensureImageView() const
{
    if (!imageView_) {
        imageView_ = ImageView::create();
        insertPart(imageView_, { backgroundView_.get() });
    }
    return *imageView_;
}

ImageView& Button::ensureBackgroundView() const
{
    if (!backgroundView_) {
        backgroundView_ = ImageView::create();
        // With no part below it, the background goes in at index 0, behind everything else.
        insertPart(backgroundView_, {});
    }
    return *backgroundView_;
}

void Button::insertPart(
    const std::shared_ptr<View>& part, std::initializer_list<const View*> partsBelow) const
{
    // Hidden until updateContent finds something for the part to show.
    part->setHidden(true);
    auto* self = const_cast<Button*>(this);
    // The first part that exists decides the place. This keeps background, image, title in order
    // whichever is made first: a title made alone sits at index 0, and an image made next, with no
    // background, also goes in at index 0 and so ends up beneath it.
    for (const View* below : partsBelow) {
        if (below) {
            self->insertSubviewAbove(part, below);
            return;
        }
    }
    self->insertSubview(part, 0);
}

template <typename T> const T* Button::lookup(const PerState<T>& values, ControlStates state)
{
    // The state bits must match exactly. With values for normal and highlighted, a button both
    // highlighted and disabled gets the normal one, not the highlighted one. The result points
    // into the map and is good only while that entry stays there.
    auto it = values.find(state.toInt());
    if (it == values.end())
        it = values.find(ControlStateNormal);
    return it == values.end() ? nullptr : &it->second;
}

// What a state's title, colours or images are shows only in that state, or in a state without its
// own when they are the normal state's: a button made with its highlighted images is not redrawn
// for each.
void Button::updateContentFor(ControlStates state)
{
    // A value for another state is just stored; stateDidChange picks it up when the button enters
    // that state.
    if (state.toInt() == this->state().toInt() || state.toInt() == ControlStateNormal)
        updateContent();
}

void Button::setTitle(const QString& title, ControlStates state)
{
    // Null removes the state's title, so the normal one shows through again. An empty but non-null
    // string is stored and leaves the title blank in that state.
    if (title.isNull())
        titles_.erase(state.toInt());
    else
        titles_[state.toInt()] = title;
    updateContentFor(state);
    setNeedsLayout();
}

QString Button::titleForState(ControlStates state) const
{
    const QString* title = lookup(titles_, state);
    return title ? *title : QString();
}

void Button::setTitleColor(std::optional<Color> color, ControlStates state)
{
    if (color)
        titleColors_[state.toInt()] = *color;
    else
        titleColors_.erase(state.toInt());
    // A colour does not affect any part's size, so no layout is requested, unlike for titles and
    // images.
    updateContentFor(state);
}

std::optional<Color> Button::titleColorForState(ControlStates state) const
{
    // A colour set for the normal state is found here for the other states too, so it also turns
    // off the fading and graying below.
    if (const Color* c = lookup(titleColors_, state))
        return *c;
    // What the platform gives a button that was told nothing: white titles on custom buttons, the
    // tint on system ones, faded while highlighted and gray while disabled.
    if (type_ == ButtonType::System) {
        // Tested before highlighted, so a button in both states is gray.
        if (state.testFlag(ControlStateDisabled))
            return kDisabledTitle;
        const Color tint = tintColor();
        // The fade scales the tint's own alpha: 1 becomes 0.2, and 0.5 becomes 0.1.
        if (state.testFlag(ControlStateHighlighted))
            return tint.withAlpha(tint.alpha() * 0.2f);
        return tint;
    }
    return Color::white(1, 1);
}

void Button::setTitleShadowColor(std::optional<Color> color, ControlStates state)
{
    if (color)
        titleShadowColors_[state.toInt()] = *color;
    else
        titleShadowColors_.erase(state.toInt());
    updateContentFor(state);
}

std::optional<Color> Button::titleShadowColorForState(ControlStates state) const
{
    // There is no default shadow: without a value for this state or the normal one the answer is
    // empty.
    const Color* c = lookup(titleShadowColors_, state);
    return c ? std::optional<Color>(*c) : std::nullopt;
}

void Button::setImage(std::shared_ptr<Image> image, ControlStates state)
{
    // Null removes the state's own image, after which the normal image stands in for it.
    if (image)
        images_[state.toInt()] = std::move(image);
    else
        images_.erase(state.toInt());
    updateContentFor(state);
    setNeedsLayout();
}

std::shared_ptr<Image> Button::imageForState(ControlStates state) const
{
    const auto* image = lookup(images_, state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlStates state)
{
    if (image)
        backgroundImages_[state.toInt()] = std::move(image);
    else
        backgroundImages_.erase(state.toInt());
    updateContentFor(state);
    setNeedsLayout();
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlStates state) const
{
    const auto* image = lookup(backgroundImages_, state);
    return image ? *image : nullptr;
}

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    // These insets shift the title and narrow its room, but sizeThatFits does not count them; the
    // content insets are the ones that enlarge the fitted size.
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange()
{
    updateContent();
    // The new state's title or image may differ in size, which moves the other part as well.
    setNeedsLayout();
}

void Button::tintColorDidChange()
{
    // The default title colours of a system button derive from the tint; sizes do not, so no
    // layout is needed.
    updateContent();
}

void Button::updateContent()
{
    // A part that was never needed stays unmade: with nothing to show it would only be hidden.
    const QString title = currentTitle();
    // Once made, the label is refreshed even for an empty title; otherwise it would keep showing
    // the previous state's text.
    if (!title.isEmpty() || titleLabel_) {
        Label& label = ensureTitleLabel();
        label.setText(title);
        label.setHidden(title.isEmpty());
        if (auto color = currentTitleColor())
            label.setTextColor(*color);
        label.setShadowColor(currentTitleShadowColor());
    }
    auto image = currentImage();
    if (image || imageView_) {
        ImageView& view = ensureImageView();
        view.setImage(image);
        view.setHidden(!image);
        // A highlighted or disabled state without an image of its own shows the normal image dimmed.
        float imageAlpha = 1;
        // The exact state is looked up, without the fallback, to tell an own image from a borrowed
        // normal one. Highlighted is tried first: with both adjustments on, a button highlighted
        // and disabled gets 0.6, not 0.4.
        if (image && !images_.contains(state().toInt())) {
            if (isHighlighted() && adjustsImageWhenHighlighted_)
                imageAlpha = 0.6f;
            else if (!isEnabled() && adjustsImageWhenDisabled_)
                imageAlpha = 0.4f;
        }
        // Written on each pass, so the image returns to full alpha when the state does; an alpha
        // that a caller sets on the image view is overwritten here.
        view.setAlpha(imageAlpha);
    }
    auto background = currentBackgroundImage();
    if (background || backgroundView_) {
        ImageView& view = ensureBackgroundView();
        view.setImage(background);
        view.setHidden(!background);
    }
}

// Geometry -----------------------------------------------------------------------------------------

Size Button::titleSize() const
{
    // Measures what the label holds now, so updateContent must have run for the current state.
    // imageSize asks for the current image instead and needs no image view.
    if (!titleLabel_ || titleLabel_->text().isEmpty())
        return Size();
    return titleLabel_->sizeThatFits(Size());
}

Size Button::imageSize() const
{
    auto image = currentImage();
    return image ? image->size() : Size();
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const
{
    return bounds;
}

Rect Button::contentRectForBounds(const Rect& bounds) const
{
    // The insets bound the image and title; the background still fills the whole bounds.
    return bounds.inset(contentEdgeInsets_);
}

Rect Button::placeInContent(
    const Rect& content, Size size, float before, float after, const EdgeInsets& insets) const
{
    // Places one part of the image and title pair; before and after are the widths the other part
    // takes to its left and right.
    Rect r(Point(), size);
    switch (contentHorizontalAlignment()) {
    case ControlContentHorizontalAlignment::Center:
        // The pair is centred as one block. In a content 100 wide from 0, with an image of 20 and
        // a title of 40, the image gets 50 - 30 + 0 = 20 and the title 50 - 30 + 20 = 40, so they
        // touch. Insets count by half their difference: a left inset of 10 alone moves a part by
        // 5.
        r.origin.x
            = content.midX() - (before + size.width + after) / 2 + before + (insets.left - insets.right) / 2;
        break;
    case ControlContentHorizontalAlignment::Left:
        r.origin.x = content.minX() + before + insets.left;
        break;
    case ControlContentHorizontalAlignment::Right:
        r.origin.x = content.maxX() - after - size.width - insets.right;
        break;
    case ControlContentHorizontalAlignment::Fill:
        r.origin.x = content.minX() + before + insets.left;
        // Only a part with nothing after it stretches: the title does, while the image keeps its
        // width unless the title's is 0.
        if (after == 0)
            r.size.width = std::max(0.0f, content.size.width - before - insets.left - insets.right);
        break;
    }
    // The parts do not share the height, so each is placed vertically on its own.
    switch (contentVerticalAlignment()) {
    case ControlContentVerticalAlignment::Center:
        r.origin.y = content.midY() - size.height / 2 + (insets.top - insets.bottom) / 2;
        break;
    case ControlContentVerticalAlignment::Top:
        r.origin.y = content.minY() + insets.top;
        break;
    case ControlContentVerticalAlignment::Bottom:
        r.origin.y = content.maxY() - size.height - insets.bottom;
        break;
    case ControlContentVerticalAlignment::Fill:
        r.origin.y = content.minY() + insets.top;
        r.size.height = std::max(0.0f, content.size.height - insets.top - insets.bottom);
        break;
    }
    return r;
}

Rect Button::imageRectForContentRect(const Rect& contentRect) const
{
    Size image = imageSize();
    // The image takes its width first and the title gets what is left: in a content 80 wide, an
    // image of 30 leaves a title of 100 just 50. Negative room counts as 0.
    image.width = std::min(image.width, std::max(0.0f, contentRect.size.width));
    image.height = std::min(image.height, std::max(0.0f, contentRect.size.height));
    Size title = titleSize();
    title.width = std::min(title.width, std::max(0.0f, contentRect.size.width - image.width));
    return placeInContent(contentRect, image, 0, title.width, imageEdgeInsets_);
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const
{
    Size image = imageSize();
    image.width = std::min(image.width, std::max(0.0f, contentRect.size.width));
    Size title = titleSize();
    // The title's own insets also reduce its room: in a content 100 wide with an image of 20 and a
    // left inset of 10, it gets at most 70.
    title.width = std::min(title.width,
        std::max(
            0.0f, contentRect.size.width - image.width - titleEdgeInsets_.left - titleEdgeInsets_.right));
    title.height = std::min(title.height, std::max(0.0f, contentRect.size.height));
    return placeInContent(contentRect, title, image.width, 0, titleEdgeInsets_);
}

Size Button::sizeThatFits(Size /*size*/) const
{
    // The proposed size is ignored. Widths add up while the taller part sets the height, and the
    // background image is a minimum: a title of 40 by 18 with content insets of 10 left and right
    // needs 60 by 18, but an 80 by 30 background makes it 80 by 30.
    const Size image = imageSize();
    const Size title = titleSize();
    Size fit(image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
        std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom);
    if (auto background = currentBackgroundImage()) {
        fit.width = std::max(fit.width, background->size().width);
        fit.height = std::max(fit.height, background->size().height);
    }
    return fit;
}

void Button::layoutSubviews()
{
    // Must come before the frames are worked out, because titleSize reads the label's text.
    updateContent();
    const Rect b = bounds();
    if (backgroundView_) {
        backgroundView_->setFrame(backgroundRectForBounds(b));
        // The background stays behind whatever subviews were added since.
        sendSubviewToBack(backgroundView_.get());
    }
    const Rect content = contentRectForBounds(b);
    // Parts not made yet are skipped rather than created, so laying out does not add hidden
    // subviews.
    if (imageView_)
        imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_)
        titleLabel_->setFrame(titleRectForContentRect(content));
}

} // namespace platform
