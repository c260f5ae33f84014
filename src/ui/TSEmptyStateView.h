#pragma once

#include "platform/ui/View.h"

namespace platform {
class Button;
}

class TSLabel;
class TSEmptyStateView;

class TSEmptyStateDelegate {
public:
    virtual ~TSEmptyStateDelegate() = default;
    virtual void buttonTappedForEmptyStateView(TSEmptyStateView& view) = 0;
};

// What fills a list that has nothing to show: a centred message a third of the way down and, below
// it, an optional rounded button whose tap goes to the delegate.
class TSEmptyStateView : public platform::View {
public:
    explicit TSEmptyStateView(const platform::Rect& frame = platform::Rect());
    ~TSEmptyStateView() override;

    void setDelegate(std::weak_ptr<TSEmptyStateDelegate> delegate) { delegate_ = std::move(delegate); }
    // A tag for the owner; the view never reads it.
    std::uint32_t type() const { return type_; }
    void setType(std::uint32_t type) { type_ = type; }
    const QString& messageCopy() const { return messageCopy_; }
    void setMessageCopy(const QString& message)
    {
        messageCopy_ = message;
        setNeedsLayout();
    }
    const QString& buttonCopy() const { return buttonCopy_; }
    void setButtonCopy(const QString& title)
    {
        buttonCopy_ = title;
        setNeedsLayout();
    }
    TSLabel* messageLabel() const { return messageLabel_.get(); }
    platform::Button* button() const { return button_.get(); }

    void buttonPressed();
    void layoutSubviews() override;

private:
    std::weak_ptr<TSEmptyStateDelegate> delegate_;
    std::uint32_t type_ = 0;
    QString messageCopy_;
    QString buttonCopy_;
    std::shared_ptr<TSLabel> messageLabel_;
    std::shared_ptr<platform::Button> button_;
};
