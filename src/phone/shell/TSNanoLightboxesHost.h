#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class ViewController;
}

// What the phone root's lightbox and first-flip hints (TSNanoLightboxes) need of the root: the
// common root's rule for the welcome lightbox, a place among the root's children over its screens,
// the sign-up a lightbox leads to, and the first-flip hint the common root keeps due. The root
// implements it once and owns the lightboxes, which keep the host by reference. Main thread.
class TSNanoLightboxesHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoLightboxesHost() = default;

    virtual bool shouldShowWelcomeLightbox() const = 0;
    // Makes the lightbox a child of the root, its view over everything the root shows.
    virtual void presentChildViewController(const std::shared_ptr<platform::ViewController>& child) = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier)
        = 0;
    virtual bool shouldShowFirstFlipMagazinesHint() const = 0;
    virtual void setShouldShowFirstFlipMagazinesHint(bool show) = 0;
};
