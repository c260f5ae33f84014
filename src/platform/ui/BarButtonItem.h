#pragma once

#include "platform/base/Object.h"
#include "platform/base/Observable.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>

namespace platform {

class View;

// The platform's numbering.
enum class BarButtonItemStyle : std::int32_t { Plain = 0, Bordered = 1, Done = 2 };
enum class BarButtonSystemItem : std::int32_t {
    Done = 0,
    Cancel = 1,
    Edit = 2,
    Save = 3,
    Add = 4,
    FlexibleSpace = 5,
    FixedSpace = 6,
    Compose = 7,
    Reply = 8,
    Action = 9,
    Organize = 10,
    Bookmarks = 11,
    Search = 12,
    Refresh = 13,
    Stop = 14,
    Camera = 15,
    Trash = 16,
    Play = 17,
    Pause = 18,
    Rewind = 19,
    FastForward = 20,
    Undo = 21,
    Redo = 22,
};
enum class BarMetrics : std::int32_t { Default = 0, LandscapePhone = 1 };

// A button of a navigation bar or toolbar, described rather than drawn: a title or an image or a
// custom view, a style, an enabled flag, a tint, and the target and action that the button the bar
// makes for it sends on a tap (the sender is that button, so the action is a control action). The
// bar observes the item: "enabled", "title", "image", "tintColor", "style" and "customView" are
// announced through the Observable base with their old and new values (booleans, strings, objects).
//
// Items are made with std::make_shared or the create functions and used on the main thread.
class BarButtonItem : public Object, public Observable {
public:
    BarButtonItem();
    ~BarButtonItem() override;

    static std::shared_ptr<BarButtonItem> withTitle(const QString& title, BarButtonItemStyle style);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    // The system items with a text ("Done", "Cancel", "Edit", "Save", "Undo", "Redo") take it as
    // their title; Done and Save are in the Done style.
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    // The titles the item may show, so that a bar can size its button for the widest.
    QSet<QString> possibleTitles() const { return possibleTitles_; }
    void setPossibleTitles(const QSet<QString>& titles) { possibleTitles_ = titles; }
    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }
    std::int32_t tag() const { return tag_; }
    void setTag(std::int32_t tag) { tag_ = tag; }
    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }

    // Background images by state and bar metrics; null clears one.
    void setBackgroundImage(
        std::shared_ptr<Image> image, ControlStates state, BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<Image> backgroundImage(
        ControlStates state, BarMetrics metrics = BarMetrics::Default) const;

    // Target and action. A null target sends up the responder chain from the button.
    template <typename T> void setTarget(const std::shared_ptr<T>& target)
    {
        target_ = std::static_pointer_cast<Responder>(target);
        hasTarget_ = target != nullptr;
    }
    void setTarget(std::nullptr_t)
    {
        target_.reset();
        hasTarget_ = false;
    }
    // The target (null when none or gone); hasTarget says whether one was set.
    std::shared_ptr<Responder> target() const { return target_.lock(); }
    bool hasTarget() const { return hasTarget_; }
    std::optional<ControlAction> action() const { return action_; }
    void setAction(std::optional<ControlAction> action) { action_ = action; }
    // Wires a control (the bar's button for this item) to send the action to the target on a tap.
    void connect(Control& control) const;
    // What a bar shows for the item: its custom view, else a button made from it and wired to it,
    // sized to fit (or to the item's width).
    std::shared_ptr<View> makeView() const;

    QString description() const override;

protected:
    Value observedValue(const QString& key) const override;

private:
    QString title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<View> customView_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    QSet<QString> possibleTitles_;
    float width_ = 0;
    std::int32_t tag_ = 0;
    QString accessibilityLabel_;
    std::map<std::pair<std::uint32_t, std::int32_t>, std::shared_ptr<Image>> backgroundImages_;
    std::weak_ptr<Responder> target_;
    bool hasTarget_ = false;
    std::optional<ControlAction> action_;
};

} // namespace platform
