/*
 * Holds the description of a bar's button and turns it into a view on request. The create
 * functions fill a new item's fields directly, while the setters of observed properties wrap their
 * assignment in willChange and didChange, with observedValue supplying values by key. makeView
 * copies the item's present state into a new Button and has connect wire the action to it. That
 * button is a snapshot: a later setter alters the item and tells its observers, but does not
 * itself touch a button made earlier.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The setters announce with these keys and observedValue compares against them, so both sides must
// agree on the spelling; observers name the same strings.
const QString kEnabledKey = QStringLiteral("enabled");
const QString kTitleKey = QStringLiteral("title");
const QString kImageKey = QStringLiteral("image");
const QString kTintColorKey = QStringLiteral("tintColor");
const QString kStyleKey = QStringLiteral("style");
const QString kCustomViewKey = QStringLiteral("customView");

} // namespace

BarButtonItem::BarButtonItem() = default;
BarButtonItem::~BarButtonItem() = default;

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const QString& title, BarButtonItemStyle style)
{
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = title;
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(
    std::shared_ptr<Image> image, BarButtonItemStyle style)
{
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view)
{
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem)
{
    auto item = std::make_shared<BarButtonItem>();
    item->systemItem_ = systemItem;
    // Set before the switch so that Done and Save can replace it. An item with no case below, such
    // as Add, stays Bordered with a null title, and just systemItem_ tells what it is.
    item->style_ = BarButtonItemStyle::Bordered;
    switch (systemItem) {
    case BarButtonSystemItem::Done:
        item->title_ = QStringLiteral("Done");
        item->style_ = BarButtonItemStyle::Done;
        break;
    case BarButtonSystemItem::Save:
        item->title_ = QStringLiteral("Save");
        item->style_ = BarButtonItemStyle::Done;
        break;
    case BarButtonSystemItem::Cancel:
        item->title_ = QStringLiteral("Cancel");
        break;
    case BarButtonSystemItem::Edit:
        item->title_ = QStringLiteral("Edit");
        break;
    case BarButtonSystemItem::Undo:
        item->title_ = QStringLiteral("Undo");
        break;
    case BarButtonSystemItem::Redo:
        item->title_ = QStringLiteral("Redo");
        break;
    default:
        break;
    }
    return item;
}

void BarButtonItem::setTitle(const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    // observedValue reads the live field, so the old value can be had only before the assignment
    // and the new one only after it. Both calls are made even when the title stays the same.
    willChange(kTitleKey);
    title_ = title;
    didChange(kTitleKey);
}

void BarButtonItem::setImage(std::shared_ptr<Image> image)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kImageKey);
    image_ = std::move(image);
    didChange(kImageKey);
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kCustomViewKey);
    customView_ = std::move(view);
    didChange(kCustomViewKey);
}

void BarButtonItem::setStyle(BarButtonItemStyle style)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kStyleKey);
    style_ = style;
    didChange(kStyleKey);
}

void BarButtonItem::setEnabled(bool enabled)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kEnabledKey);
    enabled_ = enabled;
    didChange(kEnabledKey);
}

void BarButtonItem::setTintColor(std::optional<Color> color)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kTintColorKey);
    tintColor_ = color;
    didChange(kTintColorKey);
}

void BarButtonItem::setBackgroundImage(std::shared_ptr<Image> image, ControlStates state, BarMetrics metrics)
{
    // The key is the exact pair of state bits and metrics, so clearing one image leaves the
    // others. Unlike the setters above, this announces nothing to observers.
    const auto key = std::make_pair(state.toInt(), static_cast<std::int32_t>(metrics));
    if (image)
        backgroundImages_[key] = std::move(image);
    else
        backgroundImages_.erase(key);
}

std::shared_ptr<Image> BarButtonItem::backgroundImage(ControlStates state, BarMetrics metrics) const
{
    // No fallback to the normal state or the default metrics: a pair that was not set gives null.
    const auto it = backgroundImages_.find(std::make_pair(state.toInt(), static_cast<std::int32_t>(metrics)));
    return it == backgroundImages_.end() ? nullptr : it->second;
}

std::shared_ptr<View> BarButtonItem::makeView() const
{
    // The custom view itself is handed out, the same object on each call, and the item's tint,
    // enabled flag, width and action are not applied to it.
    if (auto custom = customView())
        return custom;
    auto button = Button::create(ButtonType::System);
    // An image wins over a title, which is then not given to the button at all.
    if (image())
        button->setImage(image(), ControlStateNormal);
    else
        button->setTitle(title(), ControlStateNormal);
    // titleLabel() makes the label when the button has none yet, so this works for an image button
    // too; its label stays hidden.
    button->titleLabel()->setFont(
        style() == BarButtonItemStyle::Done ? Font::boldSystemFont(17) : Font::systemFont(17));
    // Both lookups use the default metrics, so images stored for other metrics do not reach the
    // button.
    if (auto background = backgroundImage(ControlStateNormal))
        button->setBackgroundImage(background, ControlStateNormal);
    if (auto background = backgroundImage(ControlStateHighlighted))
        button->setBackgroundImage(background, ControlStateHighlighted);
    button->setEnabled(isEnabled());
    button->setTintColor(tintColor());
    button->setTag(tag());
    if (!accessibilityLabel().isEmpty())
        button->setAccessibilityLabel(accessibilityLabel());
    connect(*button);
    // Measured after the title, image, font and backgrounds are in place, since the fitted size
    // comes from them. A positive item width then replaces just the width: with 60, a fitted 42 by
    // 30 becomes 60 by 30.
    button->sizeToFit();
    if (width() > 0)
        button->setFrame(Rect(button->frame().origin, Size(width(), button->frame().size.height)));
    return button;
}

void BarButtonItem::connect(Control& control) const
{
    if (!action_)
        return;
    // A target never set and one since destroyed both lock to null; hasTarget_ tells them apart.
    if (!hasTarget_) {
        control.addTarget(nullptr, *action_, ControlEventTouchUpInside);
        return;
    }
    // The item holds its target weakly. If the target is gone nothing is wired, so the action does
    // not go up the responder chain to some other receiver.
    if (auto target = target_.lock())
        control.addTarget(target, *action_, ControlEventTouchUpInside);
}

QString BarButtonItem::description() const
{
    // A fresh Done system item reads "<BarButtonItem: title = Done; style = 2; enabled = 1>".
    return QStringLiteral("<BarButtonItem: title = %1; style = %2; enabled = %3>")
        .arg(title_)
        .arg(static_cast<int>(style_))
        .arg(enabled_ ? 1 : 0);
}

Value BarButtonItem::observedValue(const QString& key) const
{
    if (key == kEnabledKey)
        return Value(enabled_);
    // A null title is reported as a null value, an empty but non-null one as an empty string.
    if (key == kTitleKey)
        return title_.isNull() ? Value::null() : Value(title_);
    if (key == kStyleKey)
        return Value(static_cast<std::int32_t>(style_));
    if (key == kImageKey)
        return image_ ? Value(std::static_pointer_cast<Object>(image_)) : Value::null();
    if (key == kCustomViewKey)
        return customView_ ? Value(std::static_pointer_cast<Object>(customView_)) : Value::null();
    return Observable::observedValue(key);
}

} // namespace platform
