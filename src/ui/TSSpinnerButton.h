#pragma once

#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "ui/TSButton.h"

namespace platform {
class ActivityIndicatorView;
}

// Posted by the social flows when sharing or saving an item starts (object: the item) and when the
// request ends or fails (object: the request's context).
inline const QString TSStartSpinnerNotification = QStringLiteral("TSStartSpinnerNotification");
inline const QString TSStopSpinnerNotification = QStringLiteral("TSStopSpinnerNotification");

// A button whose icon turns into a spinner while a social action on the object in its context runs.
// Only notifications whose object is that very object (identity) move it.
class TSSpinnerButton : public TSButton {
public:
    explicit TSSpinnerButton(const platform::Rect& frame = platform::Rect());
    ~TSSpinnerButton() override;

    // Whether a start or stop notification is for this button; a kind of button may be pickier.
    virtual bool shouldHandleNotification(const platform::Notification& notification) const;
    void startSpinner();
    void stopSpinner();
    bool showSpinny() const { return showSpinny_; }
    void setShowSpinny(bool show);
    const std::shared_ptr<platform::Image>& controlStateNormalImage() const
    {
        return controlStateNormalImage_;
    }
    platform::ActivityIndicatorView* spinner() const { return spinner_.get(); }

    void setImage(std::shared_ptr<platform::Image> image, platform::ControlStates state);
    void layoutSubviews() override;

private:
    bool showSpinny_ = false;
    std::shared_ptr<platform::Image> controlStateNormalImage_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    bool interactionBeforeSpinner_ = true;
    platform::ObservationToken startToken_;
    platform::ObservationToken stopToken_;
};

// A small bold-titled pill (the sponsored mark); its users give it its colours and title.
class TSBadgeButton : public TSButton {
public:
    explicit TSBadgeButton(const platform::Rect& frame = platform::Rect());
};
