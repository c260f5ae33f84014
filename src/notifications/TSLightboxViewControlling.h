#pragma once

#include <QtCore/QString>

// A lightbox (welcome, first flip) as a root handles its buttons. Buttons are named by the
// string-table key of their title, never by the localized text shown, so that a translation cannot
// change what a button does.
class TSLightboxViewControlling {
public:
    virtual ~TSLightboxViewControlling() = default;

    static inline const QString kButtonSignUpTitle = QStringLiteral("LIGHTBOX_SIGN_UP_TITLE");
    static inline const QString kButtonSignUpCreateAccount
        = QStringLiteral("LIGHTBOX_SIGN_UP_CREATE_ACCOUNT_BUTTON_TITLE");
    static inline const QString kButtonSignUp = QStringLiteral("SIGN_UP_BUTTON");
    static inline const QString kButtonNext = QStringLiteral("NEXT_BUTTON");
    static inline const QString kButtonNotNow = QStringLiteral("LIGHTBOX_NOT_NOW_BUTTON");

    // Names the lightbox in usage events and in the account-setup context.
    virtual QString lightboxIdentifier() const = 0;
    virtual void tryFinishLoggingWithExitPath(const QString& exitPath) = 0;
    virtual void advanceToNextPage() = 0;
};
