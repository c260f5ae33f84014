#pragma once

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/View.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class BarButtonItem;
class Button;
class Label;
class ModalDimmingView;

// A modal list of choices. Button indexes: the destructive button (when given at creation) is 0,
// the other titles follow, and the cancel button (when given) comes last; addButtonWithTitle
// appends after them. The destructive button's title is red.
//
// On a phone the sheet rises from the bottom of the screen with every button. On a tablet it shows
// as a panel beside the rect it is shown from (below it when there is room, else above), or in the
// middle of the view, without the cancel button: a tap outside it counts as a tap on the cancel
// button (index -1 when there is none). A tap tells the delegate clicked, will-dismiss, then, once
// the sheet has gone, did-dismiss. A shown sheet keeps itself alive until dismissed. Main thread only.
class ActionSheet : public View {
public:
    ActionSheet(const QString& title, std::shared_ptr<ActionSheetDelegate> delegate = nullptr,
        const QString& cancelButtonTitle = QString(), const QString& destructiveButtonTitle = QString(),
        const QStringList& otherButtonTitles = {});
    ~ActionSheet() override;
    static std::shared_ptr<ActionSheet> create(const QString& title,
        std::shared_ptr<ActionSheetDelegate> delegate = nullptr, const QString& cancelButtonTitle = QString(),
        const QString& destructiveButtonTitle = QString(), const QStringList& otherButtonTitles = {});

    static constexpr float kPopoverWidth = 272;
    static constexpr float kButtonHeight = 44;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<ActionSheetDelegate>& delegate) { delegate_ = delegate; }

    std::int32_t addButtonWithTitle(const QString& title);
    QString buttonTitleAtIndex(std::int32_t index) const;
    std::int32_t numberOfButtons() const { return static_cast<std::int32_t>(titles_.size()); }
    std::int32_t cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(std::int32_t index);
    std::int32_t destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(std::int32_t index);
    std::int32_t firstOtherButtonIndex() const;
    // The button that shows an index (null when not shown, as the cancel button of a popover).
    std::shared_ptr<Button> buttonAtIndex(std::int32_t index) const;

    bool isVisible() const { return visible_; }
    // Shown over a view: from the bottom on a phone, in the view's middle on a tablet.
    virtual void showInView(View* view);
    // Shown beside a rect of a view (a tablet's popover form; on a phone as showInView).
    virtual void showFromRect(const Rect& rect, View* view, bool animated);
    // Shown beside the button a navigation bar shows for the item, as from that button's rect (a
    // tablet's popover form; on a phone, or while no bar shows the item, as showInView over the key
    // window).
    virtual void showFromBarButtonItem(const BarButtonItem* item, bool animated);
    void dismissWithClickedButtonIndex(std::int32_t index, bool animated);
    void tapButtonAtIndex(std::int32_t index);
    // A tap on the dimmed area.
    void tapOutside();
    // Whether it shows as a popover (without its cancel button).
    bool isPopover() const { return popover_; }

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    // Escape cancels, as the cancel button does.
    bool accessibilityPerformEscape() override;

    void layoutSubviews() override;
    // Hairlines between the buttons.
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    void present(View* view, std::optional<Rect> rect, bool animated);
    bool showsButton(std::int32_t index) const;
    void rebuildButtons();
    float panelHeight() const;

    QString title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    QStringList titles_;
    std::int32_t cancelIndex_ = -1;
    std::int32_t destructiveIndex_ = -1;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    // The backdrop holds the panel while it shows (its window holds the backdrop), not the other way.
    std::weak_ptr<ModalDimmingView> backdrop_;
    bool visible_ = false;
    bool dismissing_ = false;
    bool popover_ = false;
};

} // namespace platform
