#pragma once

#include "platform/base/Observable.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextViewDelegate.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

class EditableTextLayout;

// Posted with the text view as sender when it begins editing, after each change of its text by
// typing (not by setText), and when it ends editing.
inline const QString kTextViewTextDidBeginEditingNotification
    = QStringLiteral("TextViewTextDidBeginEditingNotification");
inline const QString kTextViewTextDidChangeNotification = QStringLiteral("TextViewTextDidChangeNotification");
inline const QString kTextViewTextDidEndEditingNotification
    = QStringLiteral("TextViewTextDidEndEditingNotification");

// A multi-line editable text in a scroll view. The text is broken at words to the width less the
// text container inset and kLineFragmentPadding on either side; the content size is the bounds'
// width by the text's height plus the insets, and follows every change ("contentSize" is
// observable, as are the other keys announced through the Observable base). While editing, typing
// keeps the caret in sight by scrolling (animated, through setContentOffset(offset, true), which a
// subclass may intercept).
//
// Editing: a tap makes an editable text view the first responder (when the delegate agrees), which
// brings up the virtual keyboard; keys and input methods edit through the delegate's should-change
// question, the return key types a newline. While editing, a drag that starts on the selection's
// moving end (or the caret) moves that end, other drags scroll, and a double tap selects the word
// under it. Each change is followed by did-change-selection,
// did-change and the did-change notification.
class TextView : public ScrollView, public Observable, public TextInput {
public:
    static std::shared_ptr<TextView> create(const Rect& frame = Rect());
    explicit TextView(const Rect& frame = Rect());
    ~TextView() override;

    static constexpr float kLineFragmentPadding = 5;

    QString text() const { return editor_.text(); }
    virtual void setText(const QString& text);
    // The system font of 12 points unless set.
    std::shared_ptr<const Font> font() const { return font_; }
    void setFont(std::shared_ptr<const Font> font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool on);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    Range selectedRange() const { return editor_.selectedRange(); }
    void setSelectedRange(Range range);
    // (8, 0, 8, 0) unless set.
    EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const EdgeInsets& insets);

    const TextInputTraits& textInputTraits() const override { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
    TextAutocapitalizationType autocapitalizationType() const { return traits_.autocapitalizationType; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { traits_.autocapitalizationType = type; }
    TextAutocorrectionType autocorrectionType() const { return traits_.autocorrectionType; }
    void setAutocorrectionType(TextAutocorrectionType type) { traits_.autocorrectionType = type; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool on) { traits_.secureTextEntry = on; }

    // Also the scroll view's delegate.
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    bool isEditing() const { return editing_; }

    // Scrolls (animated) just enough to show the range.
    void scrollRangeToVisible(Range range);

    // The text's size for a width (the text broken to it, plus insets and padding): the width of
    // the widest line plus insets and padding, at most the given width, by the lines' height plus
    // the insets.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

    // First responder: an editable text view in a window can become it (hidden or not), when its
    // delegate agrees; it resigns when the delegate agrees to end editing.
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;

    // TextInput.
    bool hasText() const override { return !editor_.text().isEmpty(); }
    void insertText(const QString& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    void setMarkedText(const QString& text, Range selectedRange) override;
    void unmarkText() override;
    Range markedTextRange() const override { return editor_.markedRange(); }
    Range selectedTextRange() const override { return editor_.selectedRange(); }
    void setSelectedTextRange(Range range) override { setSelectedRange(range); }
    QString textInRange(Range range) const override
    {
        return editor_.text().mid(range.location, range.length);
    }
    Rect caretRect() const override;
    View& textInputView() override { return *this; }
    void moveCaret(char16_t key, bool extend) override;
    void selectAll() override;

    void keyPressed(const Event& event) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    // While editing, a drag that starts on the selection's end moves it rather than scrolling.
    bool gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer) override;
    void willMoveToWindow(Window* newWindow) override;

protected:
    Value observedValue(const QString& key) const override;

private:
    class ContentView;
    float textWidth(float boundsWidth) const;
    // Lays the text out again, resizes the content and redraws.
    void updateContent();
    TextEditor::ShouldChange shouldChange();
    void didEdit(bool changed);
    void selectionDidChange();
    // The text index under a point in the view's coordinates, and whether a point lies on the
    // selection's moving end.
    qsizetype indexAtPoint(Point point) const;
    bool isOnSelectionEnd(Point point) const;

    TextEditor editor_;
    std::shared_ptr<const Font> font_;
    Color textColor_ = Color::rgb(0, 0, 0, 1);
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    bool selectable_ = true;
    EdgeInsets textContainerInset_ { 8, 0, 8, 0 };
    TextInputTraits traits_;
    std::weak_ptr<TextViewDelegate> delegate_;
    std::shared_ptr<ContentView> content_;
    std::unique_ptr<EditableTextLayout> layout_;
    bool editing_ = false;
    bool ending_ = false;
    Point touchStart_;
    bool dragging_ = false;
};

} // namespace platform
