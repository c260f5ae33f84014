#pragma once

#include "notifications/TSLightboxViewControlling.h"

#include <QtCore/QString>

// The first-flip lightbox as the tablet root knows it: it holds the condensed form in which someone
// without magazines makes one before their first flip. Its form has no buttons of a lightbox's
// own, so there is no page to turn and no logging to finish.
class TSPadFirstFlipLightbox : public TSLightboxViewControlling {
public:
    inline static const QString kIdentifier = QStringLiteral("firstFlip");

    QString lightboxIdentifier() const override { return kIdentifier; }
    void tryFinishLoggingWithExitPath(const QString& exitPath) override;
    void advanceToNextPage() override { }

    const QString& exitPath() const { return exitPath_; }

private:
    QString exitPath_;
};
