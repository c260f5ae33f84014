#pragma once

#include <QtCore/QString>

#include <memory>

class TSLightboxViewController;
namespace platform {
class ViewController;
}

// What a lightbox asks of its owner: the controllers of its custom pages, and what to do with a
// button (named by its title's string-table key).
class TSLightboxViewControllerDelegate {
public:
    virtual ~TSLightboxViewControllerDelegate() = default;

    virtual std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        TSLightboxViewController& lightbox, const QString& identifier)
        = 0;
    virtual void lightboxViewControllerDidTapButtonWithTitle(
        TSLightboxViewController& lightbox, const QString& titleKey)
        = 0;
};
