#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInput.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {

class Button;

// Posted with the field as sender when it begins editing, after each change of its text by
// typing, and when it ends editing.
inline const QString kTextFieldTextDidBeginEditingNotification
    = QStringLiteral("TextFieldTextDidBeginEditingNotification");
inline const QString kTextFieldTextDidChangeNotification
    = QStringLiteral("TextFieldTextDidChangeNotification");
inline const QString kTextFieldTextDidEndEditingNotification
    = QStringLiteral("TextFieldTextDidEndEditingNotification");

enum class TextBorderStyle : std::int32_t { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode : std::int32_t { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// A one-line editable text. A tap makes it the first responder (when its delegate agrees), which
// brings up the virtual keyboard; typed keys and input methods edit its text through the delegate's
// should-change question; the return key asks should-return and then sends EditingDidEndOnExit,
// which ends editing when anybody listens for it. Editing sends EditingDidBegin, EditingChanged
// (after each typed change, not after setText) and EditingDidEnd, and posts the notifications above.
//
// Drawing: the border, the text (or the placeholder in grey while there is none) in textRectForBounds
// (editingRectForBounds while editing), scrolled so that the caret stays visible, with the caret and
// selection while editing. A secure field shows a bullet for each character.
//
// Selecting by touch while editing: a drag that starts on the selection's moving end (or the caret)
// moves that end; a drag from elsewhere selects from where it began to the finger; a double tap
// selects the word under it.
class TextField : public Control, public TextInput {
public:
    static std::shared_ptr<TextField> create(const Rect& frame = Rect());
    explicit TextField(const Rect& frame = Rect());
    ~TextField() override;

    QString text() const { return editor_.text(); }
    // What a person reads in the field: its text, never a secure entry's.
    QString shownText() const override { return isSecureTextEntry() ? QString() : text(); }
    // Replaces the text without asking the delegate and without EditingChanged.
    void setText(const QString& text);
    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    // The system font of 17 points unless set.
    std::shared_ptr<const Font> font() const { return font_; }
    void setFont(std::shared_ptr<const Font> font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    // Grey (0.7) unless set.
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    std::shared_ptr<Image> background() const { return background_; }
    void setBackground(std::shared_ptr<Image> image);

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }
    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);

    // The keyboard set-up.
    const TextInputTraits& textInputTraits() const override { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type);
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type);
    TextAutocapitalizationType autocapitalizationType() const { return traits_.autocapitalizationType; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { traits_.autocapitalizationType = type; }
    TextAutocorrectionType autocorrectionType() const { return traits_.autocorrectionType; }
    void setAutocorrectionType(TextAutocorrectionType type) { traits_.autocorrectionType = type; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool on);
    bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool on);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }

    // The rects of the parts, overridable.
    virtual Rect borderRectForBounds(const Rect& bounds) const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;

    // The clear button (made with the field; shown as clearButtonMode says).
    const std::shared_ptr<Button>& clearButton() const { return clearButton_; }
    // Clears the text when the delegate agrees; sends EditingChanged.
    void clear();

    // First responder: a field that is enabled and in a window can become it, when its delegate
    // agrees; it can resign when its delegate agrees to end editing.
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
    void setSelectedTextRange(Range range) override;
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
    void willMoveToWindow(Window* newWindow) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

protected:
    QString textForPaste(const QString& text) const override;

private:
    QString displayedText() const;
    // Where the line of text starts in a rect, by the content's vertical alignment (centred unless
    // set otherwise).
    float textTop(const Rect& rect, float lineHeight) const;
    TextEditor::ShouldChange shouldChange();
    void didEdit(bool changed);
    void textAppearanceChanged();
    bool showsView(TextFieldViewMode mode) const;
    void clearButtonTapped();
    // The index of the text under a point in the field's coordinates, and the x of an index's caret.
    qsizetype indexAtPoint(Point point) const;
    float caretXForIndex(qsizetype index) const;

    TextEditor editor_;
    QString placeholder_;
    std::shared_ptr<const Font> font_;
    Color textColor_ = Color::rgb(0, 0, 0, 1);
    Color placeholderColor_ = Color::white(0.7f, 1);
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<Image> background_;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
    std::shared_ptr<Button> clearButton_;
    TextInputTraits traits_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    bool ending_ = false;
    // How far the text is scrolled left so that the caret stays inside a narrow field.
    float scrollX_ = 0;
    // A drag over the text while editing: where it began, and whether it has begun selecting.
    Point touchStart_;
    bool dragging_ = false;
    qsizetype dragAnchor_ = 0;
};

} // namespace platform
