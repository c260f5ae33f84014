#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/View.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Button;
class Label;
class ModalDimmingView;
class TextField;

enum class AlertViewStyle : std::int32_t {
    Default = 0,
    SecureTextInput = 1,
    PlainTextInput = 2,
    LoginAndPasswordInput = 3
};

// A modal alert: a title, a message, optional text fields and buttons, in a window of its own over
// a dimmed screen. Button indexes: the cancel button (when given at creation) is 0 and the other
// titles follow in order; addButtonWithTitle appends. Two buttons stand side by side with the
// cancel button on the left; more stand in a column with the cancel button at the bottom.
//
// A tap on a button tells the delegate clicked, then will-dismiss, then, after the alert has faded
// out, did-dismiss, all with the button's index. A shown alert keeps itself alive until it is
// dismissed; alerts shown while another shows stack above it. Main thread only.
class AlertView : public View {
public:
    AlertView(const QString& title, const QString& message,
        std::shared_ptr<AlertViewDelegate> delegate = nullptr, const QString& cancelButtonTitle = QString(),
        const QStringList& otherButtonTitles = {});
    ~AlertView() override;
    static std::shared_ptr<AlertView> create(const QString& title, const QString& message,
        std::shared_ptr<AlertViewDelegate> delegate = nullptr, const QString& cancelButtonTitle = QString(),
        const QStringList& otherButtonTitles = {});

    static constexpr float kWidth = 270;
    static constexpr float kButtonHeight = 44;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QString message() const { return message_; }
    void setMessage(const QString& message);

    // Held weakly; an alert may be its own delegate.
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<AlertViewDelegate>& delegate) { delegate_ = delegate; }

    // Answers the new button's index.
    std::int32_t addButtonWithTitle(const QString& title);
    // Null for an index without a button.
    QString buttonTitleAtIndex(std::int32_t index) const;
    std::int32_t numberOfButtons() const { return static_cast<std::int32_t>(titles_.size()); }
    // -1 when there is none.
    std::int32_t cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(std::int32_t index);
    // The first button that is not the cancel button, or -1.
    std::int32_t firstOtherButtonIndex() const;
    // The button that shows an index, for taps (null without one).
    std::shared_ptr<Button> buttonAtIndex(std::int32_t index) const;

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The style's text fields: index 0 the text (or login), 1 the password; null otherwise.
    std::shared_ptr<TextField> textFieldAtIndex(std::int32_t index) const;

    bool isVisible() const { return visible_; }
    // Shows the alert (will-present, the fade in, did-present).
    virtual void show();
    // Dismisses as a tap on the button would, without the click: will-dismiss, the fade, did-dismiss.
    void dismissWithClickedButtonIndex(std::int32_t index, bool animated);
    // What a tap on a button does.
    void tapButtonAtIndex(std::int32_t index);

    // The alerts on the screen now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    // Escape cancels, as the cancel button does; an alert without one is closed by its last button,
    // the one drawn last (a notice's "OK" after its "Help"). Whatever lies behind never hears it.
    bool accessibilityPerformEscape() override;
    // Return: taps the default button when it is enabled (the first other button beside a cancel
    // button, the last button of an alert without one, else the cancel button); answers whether it
    // did.
    bool performDefaultAction();

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    // Hairlines above the buttons and between two side by side.
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    void rebuildButtons();
    void updateFirstOtherButton();
    std::vector<std::int32_t> buttonOrder() const;

    QString title_;
    QString message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    QStringList titles_;
    std::int32_t cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<TextField>> textFields_;
    std::vector<std::shared_ptr<Button>> buttons_;
    // The backdrop holds the panel while it shows (its window holds the backdrop), not the other way.
    std::weak_ptr<ModalDimmingView> backdrop_;
    bool visible_ = false;
    bool dismissing_ = false;
};

} // namespace platform
