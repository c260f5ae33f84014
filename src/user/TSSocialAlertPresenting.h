#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

// The alerts of the social actions, shown by the UI kit above this layer. Until it installs its
// presenter there is none, and no alert shows (callers then act as if it was dismissed unseen).
// Texts arrive finished: they are shown as they stand, never used as a format. Main thread.
class TSSocialAlertPresenting {
public:
    // Called once, with the tapped button's title and whether it was the cancel button.
    using Completion = std::function<void(const QString& buttonTitle, bool isCancelButton)>;

    virtual ~TSSocialAlertPresenting();

    // An alert with the cancel button and, when not empty, one other button.
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QString& otherButtonTitle, Completion completion)
        = 0;

    static std::shared_ptr<TSSocialAlertPresenting> shared();
    static void setShared(std::shared_ptr<TSSocialAlertPresenting> presenter);
};
