#pragma once

#include "notifications/TSLightboxViewControllerDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSItem;
class TSLightboxViewControlling;
class TSPadRootLightboxesHost;
namespace platform {
class View;
class ViewController;
} // namespace platform

// The tablet root's lightboxes and magazine screens: the buttons of the welcome and first-flip
// lightboxes, the flip-into-magazine picker (or, for someone without magazines, the first-flip
// lightbox in its place) in the root popover, and the first flip hint.
// Main thread.
class TSPadRootLightboxes : public platform::Object, public TSLightboxViewControllerDelegate {
    using Key = platform::ConstructionKey<TSPadRootLightboxes>;

public:
    // Held by a shared pointer: the steps that wait for a dismissal or a sign-in keep it weakly.
    static std::shared_ptr<TSPadRootLightboxes> create(TSPadRootLightboxesHost& host);
    TSPadRootLightboxes(Key, TSPadRootLightboxesHost& host);
    ~TSPadRootLightboxes() override;
    QString className() const override { return QStringLiteral("TSPadRootLightboxes"); }

    static inline const QString kExitPathCreateAccount = QStringLiteral("createAccount");
    static inline const QString kExitPathCancel = QStringLiteral("cancel");

    // A button of a lightbox, named by its identifier (TSLightboxViewControlling's keys).
    void lightboxViewControllerDidTapButtonWithIdentifier(
        const std::shared_ptr<TSLightboxViewControlling>& lightbox, const QString& buttonIdentifier);

    void showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, std::uint32_t permittedArrowDirections);
    const std::shared_ptr<platform::ViewController>& quickPickViewController() const
    {
        return quickPickViewController_;
    }
    const std::shared_ptr<TSLightboxViewControlling>& cachedEditMagazineLightboxViewController() const
    {
        return cachedEditMagazineLightbox_;
    }

    void tryShowFirstFlipMagazinesHint();
    // The welcome lightbox, when the common root says it is due; true when it was shown.
    bool tryShowFirstLaunchLightbox();

    // The lightboxes made here tell their buttons to this object and take their custom pages from it.
    std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        TSLightboxViewController& lightbox, const QString& identifier) override;
    void lightboxViewControllerDidTapButtonWithTitle(
        TSLightboxViewController& lightbox, const QString& titleKey) override;
    void currentlySelectedMagazineDidFinishEditing();

private:
    TSPadRootLightboxesHost& host_;
    std::shared_ptr<platform::ViewController> quickPickViewController_;
    std::shared_ptr<TSLightboxViewControlling> cachedEditMagazineLightbox_;
    std::shared_ptr<platform::ViewController> cachedEditMagazineForm_;
};
