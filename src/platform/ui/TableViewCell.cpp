/*
 * Builds one table row from a content view holding the image and labels, with backgrounds, a
 * separator, an accessory, editing controls and a delete button around it. Setters record state,
 * add or remove subviews and ask for layout; layoutSubviews() then places everything, taking the
 * content area from contentRect(). Selection and highlighting take a separate path: both feed
 * updateStateLook(), which shows or removes the selected background and passes the result to the
 * labels and image. Labels, image view, accessory, controls and button are created when first
 * needed, so their fields can be null and are tested before use.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Links the delete button to its handler: the same action is passed to addTarget() and to handle()
// in showDeleteConfirmation(), so the two uses must stay identical.
constexpr ControlAction kDeleteConfirmationTapped { "deleteConfirmationTapped:" };
// Used around the image and labels inside the content view, and also as the gap to the right of a
// custom accessory view.
constexpr float kLabelMargin = 15;
// contentRect() reserves this width and layoutSubviews() gives it to the button, so content ends
// where the button begins.
constexpr float kDeleteButtonWidth = 82;

// Gives the colour of the built-in selected background. Blue and Default share the final return.
// Clear for None is a formality, since updateStateLook() does not show a selection in that style.
Color selectionColor(TableViewCellSelectionStyle style)
{
    switch (style) {
    case TableViewCellSelectionStyle::None:
        return Color::clear();
    case TableViewCellSelectionStyle::Gray:
        return Color::white(0.85f);
    case TableViewCellSelectionStyle::Blue:
    case TableViewCellSelectionStyle::Default:
        break;
    }
    return Color::rgb(0.0f, 0.45f, 0.93f);
}

} // namespace

// The standard accessories, drawn in the tint colour: a chevron, a checkmark, or an info circle with
// a chevron.
class TableViewCell::Accessory : public View {
public:
    // The width is 8 short of kAccessoryWidth because layoutSubviews() leaves an 8 point gap to
    // its right. Together they fill exactly the strip contentRect() reserves for a standard
    // accessory, so changing one 8 means changing the other.
    explicit Accessory(TableViewCellAccessoryType type)
        : View(Rect(0, 0, kAccessoryWidth - 8, 20))
        , type_(type)
    {
        setOpaque(false);
        setUserInteractionEnabled(false);
        setNeedsDisplay();
    }
    void drawRect(GraphicsContext& context, const Rect& /*rect*/) override
    {
        const Rect b = bounds();
        const float cx = b.midX(), cy = b.midY();
        context.setLineWidth(2);
        Path path;
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            context.setStrokeColor(tintColor());
            path.moveTo(Point(cx - 6, cy));
            path.lineTo(Point(cx - 2, cy + 5));
            path.lineTo(Point(cx + 6, cy - 6));
        } else {
            context.setStrokeColor(Color::white(0.78f));
            path.moveTo(Point(cx - 2, cy - 6));
            path.lineTo(Point(cx + 4, cy));
            path.lineTo(Point(cx - 2, cy + 6));
        }
        context.strokePath(path);
    }

private:
    TableViewCellAccessoryType type_;
};

// The controls an editing row shows: the round delete (red, a bar) or insert (green, a cross)
// control on the left, and the reorder grip (three lines) on the right.
class TableViewCell::EditingControl : public View {
public:
    enum class Kind { Delete, Insert, Reorder };
    explicit EditingControl(Kind kind)
        : kind_(kind)
    {
        setOpaque(false);
        setBackgroundColor(Color::clear());
        setNeedsDisplay();
    }
    Kind kind() const { return kind_; }
    void drawRect(GraphicsContext& context, const Rect& /*rect*/) override
    {
        const Rect b = bounds();
        const float cx = b.midX(), cy = b.midY();
        if (kind_ == Kind::Reorder) {
            context.setFillColor(Color::white(0.7f));
            // The three bars are 2 high and 5 apart, centred on cy: their tops fall at cy - 6, cy
            // - 1 and cy + 4.
            for (int i = -1; i <= 1; ++i)
                context.fillRect(Rect(cx - 9, cy + float(i) * 5 - 1, 18, 2));
            return;
        }
        context.setFillColor(
            kind_ == Kind::Delete ? Color::rgb(1, 0.23f, 0.19f) : Color::rgb(0.3f, 0.85f, 0.39f));
        context.fillPath(Path::oval(Rect(cx - 11, cy - 11, 22, 22)));
        context.setFillColor(Color::white(1));
        // The horizontal bar belongs to both remaining kinds; Insert adds an upright bar of the
        // same size across it to turn the minus into a plus.
        context.fillRect(Rect(cx - 6, cy - 1, 12, 2));
        if (kind_ == Kind::Insert)
            context.fillRect(Rect(cx - 1, cy - 6, 2, 12));
    }

private:
    Kind kind_;
};

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, const QString& reuseIdentifier)
{
    return std::make_shared<TableViewCell>(style, reuseIdentifier);
}

// The content view goes in first and the separator after it. Labels and image become children of
// the content view, while backgrounds, accessory, controls and delete button are added to the cell
// itself, so moving the content view shifts the labels and image together.
TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier)
    : View(Rect(0, 0, 320, kDefaultHeight))
    , style_(style)
    , reuseIdentifier_(reuseIdentifier)
    , contentView_(View::create(Rect(0, 0, 320, kDefaultHeight)))
    , separator_(View::create())
{
    setBackgroundColor(Color::white(1));
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
    separator_->setUserInteractionEnabled(false);
    separator_->setBackgroundColor(Color::rgb(0.78f, 0.78f, 0.8f));
    addSubview(separator_);
}

TableViewCell::~TableViewCell() = default;

// Creates the label on first call, so calling this just to test for a label would add one. Code in
// this class that must not create it reads textLabel_ directly.
const std::shared_ptr<Label>& TableViewCell::textLabel()
{
    TS_ASSERT_MAIN_THREAD();
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setBackgroundColor(Color::clear());
        textLabel_->setOpaque(false);
        textLabel_->setFont(Font::boldSystemFont(style_ == TableViewCellStyle::Value2 ? 12 : 17));
        if (style_ == TableViewCellStyle::Value2) {
            // Value2 puts a narrow title column before the detail text; right alignment makes the
            // titles end at the gap between the two.
            textLabel_->setTextAlignment(TextAlignment::Right);
            textLabel_->setTextColor(Color::rgb(0.32f, 0.4f, 0.57f));
        }
        textLabel_->setHighlightedTextColor(Color::white(1));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Created on first call like the title label, but the Default style has no detail label: there the
// returned pointer is null and callers must check it.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel()
{
    TS_ASSERT_MAIN_THREAD();
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = Label::create();
        detailTextLabel_->setBackgroundColor(Color::clear());
        detailTextLabel_->setOpaque(false);
        const bool small = style_ == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFont(small ? 14 : 17));
        detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Value1 ? Color::rgb(0.22f, 0.33f, 0.53f)
                                                                            : Color::white(small ? 0.5f : 0));
        detailTextLabel_->setHighlightedTextColor(Color::white(1));
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView()
{
    TS_ASSERT_MAIN_THREAD();
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// Index 0 keeps this view behind all other subviews, including the selected background, which is
// inserted directly below the content view. Passing null just removes the current one.
void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_ == view)
        return;
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        insertSubview(backgroundView_, 0);
    }
    setNeedsLayout();
}

// The old view is detached before the pointer is replaced, as afterwards nothing here could reach
// it. The new one is attached at once only if the cell is selected or highlighted; otherwise it
// waits for the next updateStateLook(). Passing null falls back to the built-in background.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    const bool showing = highlighted_ || selected_;
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (showing)
        updateStateLook(false);
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    selectionStyle_ = style;
    // The built-in background keeps the colour it was created with, so an existing one has to be
    // recoloured here.
    if (defaultSelectedBackgroundView_)
        defaultSelectedBackgroundView_->setBackgroundColor(selectionColor(style));
    updateStateLook(false);
}

// Selected and highlighted are independent flags, and either one is enough to show the selection.
// Ending a highlight on a selected cell therefore leaves the background in place. The early return
// keeps a repeated call from running the look update again.
void TableViewCell::setSelected(bool selected, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (selected_ == selected)
        return;
    selected_ = selected;
    updateStateLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    updateStateLook(animated);
}

// Reads the fields rather than the accessors, so changing the highlight does not create labels or
// an image view that nobody asked for.
void TableViewCell::applyHighlight(bool on)
{
    if (textLabel_)
        textLabel_->setHighlighted(on);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(on);
    if (imageView_)
        imageView_->setHighlighted(on);
}

// Brings the selected background and the highlighted subviews into line with the current flags. It
// can be called repeatedly: a background that is already attached is not inserted again, and one
// already detached is left alone.
void TableViewCell::updateStateLook(bool animated)
{
    // The None style shows no selection at all, as on the platform: no background and no
    // highlighted labels.
    const bool show = (highlighted_ || selected_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    // The built-in background is made only when a selection must be shown and no custom view
    // exists. This also guarantees that view below is not null whenever show is true.
    if (show && !selectedBackgroundView_ && !defaultSelectedBackgroundView_) {
        defaultSelectedBackgroundView_ = View::create();
        defaultSelectedBackgroundView_->setBackgroundColor(selectionColor(selectionStyle_));
    }
    auto bringIn = [this](const std::shared_ptr<View>& view) {
        if (!view || view->superview() == this)
            return;
        view->setFrame(bounds());
        view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        // Below the content view but above the plain background at index 0, so the selection
        // covers the background and not the labels.
        insertSubviewBelow(view, contentView_.get());
    };
    std::shared_ptr<View> view
        = selectedBackgroundView_ ? selectedBackgroundView_ : defaultSelectedBackgroundView_;
    if (show) {
        // A custom view may have been set while the built-in one was attached; only one of them
        // should be showing.
        if (defaultSelectedBackgroundView_ && selectedBackgroundView_)
            defaultSelectedBackgroundView_->removeFromSuperview();
        // Has to be read before bringIn(), which attaches the view and would make this false every
        // time.
        const bool appearing = view->superview() != this;
        bringIn(view);
        if (appearing && animated) {
            view->setAlpha(0);
            View::animate(kStateAnimationDuration, [view] { view->setAlpha(1); });
        } else {
            // Also covers a cell selected again during its fade-out: the view is still attached
            // but its alpha was set to 0, so it is made opaque again without a new fade.
            view->setAlpha(1);
        }
    } else if (view && view->superview() == this) {
        if (animated) {
            // The completion holds weak references so that a pending fade does not keep the cell
            // or the view alive. If either is gone by then, it does nothing.
            auto weakView = std::weak_ptr<View>(view);
            auto weakSelf = weakFrom(this);
            View::animate(
                kStateAnimationDuration, [view] { view->setAlpha(0); },
                [weakView, weakSelf](bool) {
                    auto v = weakView.lock();
                    auto self = weakSelf.lock();
                    // Selected again meanwhile: the view stays.
                    if (v && self && !(self->highlighted_ || self->selected_)) {
                        v->removeFromSuperview();
                        // Undoes the fade, so the detached view does not stay transparent for its
                        // next use.
                        v->setAlpha(1);
                    }
                });
        } else {
            // No alpha reset is needed here, because the show branch sets it whenever the view
            // comes back.
            view->removeFromSuperview();
        }
    }
    applyHighlight(show);
}

// The type is recorded even while a custom accessory view is set, but no standard view is built
// then. setAccessoryView(nullptr) later uses the recorded type to bring the standard one back.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    if (accessoryType_ == type)
        return;
    accessoryType_ = type;
    if (standardAccessory_)
        standardAccessory_->removeFromSuperview();
    standardAccessory_.reset();
    if (type != TableViewCellAccessoryType::None && !accessoryView_) {
        standardAccessory_ = std::make_shared<Accessory>(type);
        addSubview(standardAccessory_);
    }
    setNeedsLayout();
}

// A custom view takes the place of the standard accessory without clearing accessoryType_, so
// removing the custom view can restore the standard one.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) {
        if (standardAccessory_)
            standardAccessory_->removeFromSuperview();
        standardAccessory_.reset();
        addSubview(accessoryView_);
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        const auto type = accessoryType_;
        // setAccessoryType() returns early when the type is unchanged, so the field is set to None
        // first to make the call build the view again.
        accessoryType_ = TableViewCellAccessoryType::None;
        setAccessoryType(type);
    }
    setNeedsLayout();
}

// Only the left and right insets are used by layoutSubviews(); the separator stays at the bottom
// edge whatever the top and bottom values are.
void TableViewCell::setSeparatorInset(const EdgeInsets& insets)
{
    separatorInset_ = insets;
    setNeedsLayout();
}

bool TableViewCell::isSeparatorHidden() const
{
    return separator_->isHidden();
}

void TableViewCell::setSeparatorLook(bool hidden, const Color& color)
{
    separator_->setHidden(hidden);
    separator_->setBackgroundColor(color);
}

// Leaving editing also takes down an open delete confirmation. The controls are added or removed
// before the layout step, so that an animated layout already includes them.
void TableViewCell::setEditing(bool editing, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (editing_ == editing)
        return;
    editing_ = editing;
    if (!editing)
        hideDeleteConfirmation();
    updateEditingControls();
    // Without a window there is nothing to animate on screen, so layout is just requested. In the
    // animated case layoutIfNeeded() must run inside the block, so that the frame changes happen
    // there and not in a later pass outside the animation.
    if (animated && window()) {
        View::animate(0.3, 0, ViewAnimationOptionBeginFromCurrentState, [this] {
            setNeedsLayout();
            layoutIfNeeded();
        });
    } else {
        setNeedsLayout();
    }
}

void TableViewCell::setShowsReorderControl(bool on)
{
    showsReorderControl_ = on;
    updateEditingControls();
    setNeedsLayout();
}

void TableViewCell::setEditingStyle(TableViewCellEditingStyle style)
{
    editingStyle_ = style;
    updateEditingControls();
}

// Makes the controls match editing_, editingStyle_ and showsReorderControl_. Every setter that
// changes one of these calls it, and controls that still fit are kept.
void TableViewCell::updateEditingControls()
{
    using Kind = EditingControl::Kind;
    const bool showEditing = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
    const Kind kind = editingStyle_ == TableViewCellEditingStyle::Insert ? Kind::Insert : Kind::Delete;
    // A control's kind is fixed when it is constructed, so switching between Delete and Insert
    // discards the old control and the next step builds a new one.
    if (editingControl_ && (!showEditing || editingControl_->kind() != kind)) {
        editingControl_->removeFromSuperview();
        editingControl_.reset();
    }
    if (showEditing && !editingControl_) {
        editingControl_ = std::make_shared<EditingControl>(kind);
        addSubview(editingControl_);
    }
    const bool showReorder = editing_ && showsReorderControl_;
    if (reorderControl_ && !showReorder) {
        reorderControl_->removeFromSuperview();
        reorderControl_.reset();
    }
    if (showReorder && !reorderControl_) {
        reorderControl_ = std::make_shared<EditingControl>(Kind::Reorder);
        addSubview(reorderControl_);
    }
    setNeedsLayout();
}

// Uses the same condition as updateEditingControls(), so the rectangle is null exactly when no
// left control is meant to show.
Rect TableViewCell::editingControlRect() const
{
    if (!editing_ || editingStyle_ == TableViewCellEditingStyle::None)
        return Rect::null();
    return Rect(0, 0, kEditingControlWidth, bounds().height());
}

Rect TableViewCell::reorderControlRect() const
{
    if (!editing_ || !showsReorderControl_)
        return Rect::null();
    return Rect(bounds().width() - kReorderControlWidth, 0, kReorderControlWidth, bounds().height());
}

void TableViewCell::setShouldIndentWhileEditing(bool on)
{
    shouldIndentWhileEditing_ = on;
    setNeedsLayout();
}

void TableViewCell::setIndentationLevel(std::int32_t level)
{
    indentationLevel_ = level;
    setNeedsLayout();
}

void TableViewCell::setIndentationWidth(float width)
{
    indentationWidth_ = width;
    setNeedsLayout();
}

// A second call while the button is up only changes its title and handler, so the target is added
// once per button. sharedFrom(this) needs the cell to be owned by a shared_ptr, as it is after
// create(). An empty onTap is accepted and does nothing. Tapping does not remove the button by
// itself; that takes hideDeleteConfirmation().
void TableViewCell::showDeleteConfirmation(const QString& title, std::function<void()> onTap)
{
    if (!deleteButton_) {
        deleteButton_ = Button::create(ButtonType::Custom);
        deleteButton_->setBackgroundColor(Color::rgb(1, 0.23f, 0.19f));
        deleteButton_->setTitleColor(Color::white(1), ControlStateNormal);
        addSubview(deleteButton_);
        deleteButton_->addTarget(sharedFrom(this), kDeleteConfirmationTapped, ControlEventTouchUpInside);
    }
    deleteButton_->setTitle(title, ControlStateNormal);
    handle(kDeleteConfirmationTapped, [onTap = std::move(onTap)](Control*) {
        if (onTap)
            onTap();
    });
    setNeedsLayout();
}

void TableViewCell::hideDeleteConfirmation()
{
    if (!deleteButton_)
        return;
    deleteButton_->removeFromSuperview();
    // contentRect() tests this pointer to decide whether to reserve room, so it must be cleared as
    // well as the view removed.
    deleteButton_.reset();
    setNeedsLayout();
}

// Returns the part of the cell left for the content view, in the cell's own coordinates. Left-hand
// offsets add up, while items on the right share one edge, so the widest one decides. With a width
// of 320, a custom accessory 30 wide reserves 30 + 15 = 45; an open delete button raises that to
// 82, leaving 238.
Rect TableViewCell::contentRect() const
{
    const Rect b = bounds();
    float left = 0, right = 0;
    if (accessoryView_)
        right = accessoryView_->frame().width() + kLabelMargin;
    else if (accessoryType_ != TableViewCellAccessoryType::None)
        right = kAccessoryWidth;
    if (editing_) {
        if (editingStyle_ != TableViewCellEditingStyle::None && shouldIndentWhileEditing_)
            left += kEditingControlWidth;
        if (showsReorderControl_)
            right = std::max(right, kReorderControlWidth);
    }
    if (deleteButton_)
        right = std::max(right, kDeleteButtonWidth);
    // Indentation applies whether or not the cell is editing: level 2 with a width of 10 moves the
    // content 20 to the right and makes it 20 narrower.
    left += float(indentationLevel_) * indentationWidth_;
    return Rect(b.minX() + left, b.minY(), std::max(0.0f, b.width() - left - right), b.height());
}

// Places the cell's own subviews first, then the labels and image inside the content view. The
// content frame must be set before its bounds are read for the second part.
void TableViewCell::layoutSubviews()
{
    const Rect b = bounds();
    const Rect content = contentRect();
    contentView_->setFrame(content);
    if (backgroundView_)
        backgroundView_->setFrame(b);
    // Only an attached background is resized; a detached one gets its frame in updateStateLook()
    // when it is brought in.
    for (const auto& v : { selectedBackgroundView_, defaultSelectedBackgroundView_ })
        if (v && v->superview() == this)
            v->setFrame(b);

    // One device pixel in points: at scale 2 it is 0.5, so in a cell 44 high the line starts at
    // 43.5. The inner max avoids dividing by a zero scale.
    const float pixel = 1.0f / std::max(1.0f, contentScaleFactor());
    separator_->setFrame(Rect(separatorInset_.left, b.height() - pixel,
        std::max(0.0f, b.width() - separatorInset_.left - separatorInset_.right), pixel));
    bringSubviewToFront(separator_.get());

    View* accessory = accessoryView_ ? accessoryView_.get() : standardAccessory_.get();
    if (accessory) {
        const Rect a = accessory->frame();
        // A custom view 30 wide in a 320 wide cell starts at 320 - 30 - 15 = 275, which is where
        // contentRect() ends the content when nothing wider is on the right.
        accessory->setFrame(Rect(b.maxX() - a.width() - (accessoryView_ ? kLabelMargin : 8),
            std::round((b.height() - a.height()) / 2), a.width(), a.height()));
        // The reorder grip uses the same right-hand edge, so the accessory gives way to it while
        // editing.
        accessory->setHidden(editing_ && showsReorderControl_);
    }
    if (editingControl_)
        editingControl_->setFrame(editingControlRect());
    if (reorderControl_)
        reorderControl_->setFrame(reorderControlRect());
    if (deleteButton_) {
        deleteButton_->setFrame(Rect(b.maxX() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()));
        // Comes after the separator has been raised, so the button ends up above the separator as
        // well as the accessory.
        bringSubviewToFront(deleteButton_.get());
    }

    // The standard subviews, by style.
    const Rect c = contentView_->bounds();
    float x = kLabelMargin;
    // An image view without an image takes no room, so the labels start at the margin. With an
    // image 40 wide, x becomes 15 + 40 + 15 = 70.
    if (imageView_ && imageView_->image()) {
        const Size s = imageView_->image()->size();
        imageView_->setFrame(Rect(x, std::round((c.height() - s.height) / 2), s.width, s.height));
        x += s.width + kLabelMargin;
    }
    // Space shared by the labels after both margins. The clamp keeps it from going negative in a
    // very narrow cell or beside a wide image.
    const float width = std::max(0.0f, c.width() - x - kLabelMargin);
    // Empty detail text counts as no detail, which lets the title use the full height in Subtitle
    // and the full width in Value1.
    const bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().isEmpty();
    switch (style_) {
    case TableViewCellStyle::Default:
        if (textLabel_)
            textLabel_->setFrame(Rect(x, 0, width, c.height()));
        break;
    case TableViewCellStyle::Subtitle:
        if (textLabel_) {
            // In a content view 44 high with detail text, h is 22: the title spans 2 to 22 and the
            // detail starts at 22 with height 18. Without detail text the title takes all 44,
            // centred on the row.
            const float h = hasDetail ? std::round(c.height() * 0.5f) : c.height();
            textLabel_->setFrame(Rect(x, hasDetail ? 2 : 0, width, h - (hasDetail ? 2 : 0)));
        }
        if (detailTextLabel_)
            detailTextLabel_->setFrame(
                Rect(x, std::round(c.height() * 0.5f), width, std::round(c.height() * 0.4f)));
        break;
    case TableViewCellStyle::Value1: {
        float detailWidth = 0;
        // The detail gets the width it asks for, up to half the space, and the title gets the
        // rest. With 290 available, a detail wanting 200 is cut to 145 and the title also gets
        // 145.
        if (hasDetail)
            detailWidth = std::min(width / 2, detailTextLabel_->sizeThatFits(Size(width, c.height())).width);
        if (textLabel_)
            textLabel_->setFrame(Rect(x, 0, width - detailWidth, c.height()));
        if (detailTextLabel_) {
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            detailTextLabel_->setFrame(Rect(x + width - detailWidth, 0, detailWidth, c.height()));
        }
        break;
    }
    case TableViewCellStyle::Value2: {
        // The title column is 67 wide, or less if the space is smaller. With x at 15 and 290
        // available, the detail starts at 15 + 67 + 6 = 88 and is 217 wide.
        const float titleWidth = std::min(width, 67.0f);
        if (textLabel_)
            textLabel_->setFrame(Rect(x, 0, titleWidth, c.height()));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(
                Rect(x + titleWidth + 6, 0, std::max(0.0f, width - titleWidth - 6), c.height()));
        break;
    }
    }
}

} // namespace platform
