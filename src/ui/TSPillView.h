/*
 * Declares a pill that is a view and the delegate of its own text view, together with the
 * callbacks that tell its field of selection, deselection and deletion. Those callbacks run while
 * the pill is still handling the change or key press behind them. The text view, label and image
 * view start out null and are created on demand.
 */
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
class TapGestureRecognizer;
} // namespace platform

class TSImageView;
class TSPillView;
class TSSection;

class TSPillViewDelegate {
public:
    virtual ~TSPillViewDelegate() = default;
    virtual void pillViewDidBecomeSelected(TSPillView& pill) = 0;
    virtual void pillViewDidBecomeDeselected(TSPillView& pill) = 0;
    // The pill is still in place when this is sent, so the receiver has to take it out.
    virtual void pillViewWasDeleted(TSPillView& pill) = 0;
};

// One recipient of a token field: a rounded pill with the recipient's picture and name. Tapped, it
// is selected and takes the keyboard focus into a hidden text view, where any key deletes it.
// Made with create().
class TSPillView : public platform::View, public platform::TextViewDelegate {
public:
    static std::shared_ptr<TSPillView> create();
    // A pill built directly through this constructor has no tap recogniser; create() adds it.
    explicit TSPillView(const platform::Rect& frame = platform::Rect());
    ~TSPillView() override;

    // Used both for measuring and for the label, so that sizeThatFits agrees with what is drawn.
    static std::shared_ptr<const platform::Font> font();

    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(std::shared_ptr<TSSection> section);
    void setDelegate(std::weak_ptr<TSPillViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString titleText() const;
    bool shouldShowImageView() const;
    // Null until the first selection or layout.
    platform::TextView* textView() const { return textView_.get(); }
    // Null until the first layout.
    platform::Label* textLabel() const { return textLabel_.get(); }

    void setFrame(const platform::Rect& frame) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    bool shouldChangeTextInRange(
        platform::TextView& textView, platform::Range range, const QString& replacement) override;
    void textViewDidEndEditing(platform::TextView& textView) override;

private:
    void ensureTextView();

    std::shared_ptr<TSSection> section_;
    // Weak, because a field that owns its pills and is also their delegate would otherwise form a
    // reference cycle.
    std::weak_ptr<TSPillViewDelegate> delegate_;
    bool selected_ = false;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
};
