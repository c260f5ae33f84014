/*
 * Declares a recipient field that sits between its pills, its text view and its own delegate.
 * Pills report selection and deletion through TSPillViewDelegate, the text view reports edits
 * through TextViewDelegate, and the field has callbacks of its own for its owner. Its delegate is
 * held weakly, so something else must keep that object alive. Height runs the other way: the field
 * publishes a value and the owner applies it.
 */
#pragma once

#include "platform/base/Observable.h"
#include "platform/base/ObservationToken.h"
#include "ui/TSPillView.h"

class TSButton;
class TSTextView;
class TSPillContainerView;

class TSPillContainerViewDelegate {
public:
    virtual ~TSPillContainerViewDelegate() = default;
    // The whole typed text as it would be after an edit; NO refuses the edit.
    virtual bool pillContainerViewShouldUpdateWithText(TSPillContainerView& view, const QString& text) = 0;
    virtual void pillContainerViewTextDidChange(TSPillContainerView& view) = 0;
    virtual void pillContainerViewWillBeginEditing(TSPillContainerView& view) = 0;
    virtual void pillContainerViewWillEndEditing(TSPillContainerView& view) = 0;
    virtual void pillContainerViewContactsDidChange(TSPillContainerView& view) = 0;
    virtual void pillContainerViewContactsButtonPressed(TSPillContainerView& view) = 0;
};

// A recipient field of pills: a title, one pill per recipient wrapping onto further rows, a text
// view for the next recipient and optionally a contacts button. It reports the height it needs
// ("desiredHeight", observable) for its owner to resize it.
class TSPillContainerView : public platform::View,
                            public platform::Observable,
                            public TSPillViewDelegate,
                            public platform::TextViewDelegate {
public:
    explicit TSPillContainerView(const platform::Rect& frame = platform::Rect());
    ~TSPillContainerView() override;

    static constexpr float kLeftMargin = 15;
    static constexpr float kTopMargin = 10;
    static constexpr float kRowHeight = 25;
    // A row of 25 plus a gap of 10, so a change to either of those has to be made here too.
    static constexpr float kRowPitch = 35;
    static constexpr float kGap = 10;
    static constexpr float kMinimumTypingWidth = 32;
    // One row with the top margin above and the same below: 10 + 25 + 10 = 45.
    static constexpr float kMinimumHeight = 45;

    void setDelegate(std::weak_ptr<TSPillContainerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The stored height starts at 0, so this answers 45 until a larger one is set; a stored 80
    // comes back as 80.
    float desiredHeight() const { return std::max(desiredHeight_, kMinimumHeight); }
    bool shouldShowContactsButton() const { return shouldShowContactsButton_; }
    // Stores the flag and does not request a layout.
    void setShouldShowContactsButton(bool show) { shouldShowContactsButton_ = show; }
    void setToFieldTitle(const QString& title) { toFieldTitle_ = title; }
    void setToFieldPlaceholderText(const QString& text);
    // Refers to the live vector, so copy it before a loop that adds or deletes pills; otherwise
    // the loop's iterators can become invalid.
    const std::vector<std::shared_ptr<TSPillView>>& pillViews() const { return pillViews_; }
    TSTextView* textView() const { return textView_.get(); }
    TSButton* contactsButton() const { return contactsButton_.get(); }

    void addPillWithSection(const std::shared_ptr<TSSection>& section);
    void removeAllPills();
    void selectLastPill();
    std::vector<std::shared_ptr<TSSection>> sections() const;
    QString text() const;

    bool becomeFirstResponder() override;
    bool isFirstResponder() const;
    bool resignFirstResponder() override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void layoutSubviews() override;

    void pillViewDidBecomeSelected(TSPillView& pill) override;
    void pillViewDidBecomeDeselected(TSPillView& pill) override;
    // Arrives from inside the pill's own text callback. The pill holds a reference to itself
    // there, so its last other owner may let go of it during this call.
    void pillViewWasDeleted(TSPillView& pill) override;

    void textViewDidBeginEditing(platform::TextView& textView) override;
    bool shouldChangeTextInRange(
        platform::TextView& textView, platform::Range range, const QString& replacement) override;
    void textViewDidChange(platform::TextView& textView) override;
    void textViewDidEndEditing(platform::TextView& textView) override;

private:
    void setDesiredHeight(float height);
    void centreText();

    std::weak_ptr<TSPillContainerViewDelegate> delegate_;
    // The raw value; desiredHeight() raises it to the minimum on reading.
    float desiredHeight_ = 0;
    bool shouldShowContactsButton_ = false;
    QString toFieldTitle_;
    QString toFieldPlaceholderText_;
    std::shared_ptr<TSButton> contactsButton_;
    std::vector<std::shared_ptr<TSPillView>> pillViews_;
    std::shared_ptr<TSTextView> textView_;
    std::shared_ptr<platform::Label> toLabel_;
    bool shouldBecomeFirstResponderAfterLayout_ = false;
    platform::ObservationToken contentSizeToken_;
};
