#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSAddMoreSplitViewControllerDelegate;

// The content guide (the catalogue of sections with the person's profile, accounts and
// notifications) as the tablet root shows it. The content-guide screens implement it; tests use a fake.
class TSPadContentGuide {
public:
    virtual ~TSPadContentGuide() = default;

    virtual std::shared_ptr<platform::ViewController> viewController() = 0;
    // Selection paths are section identifiers, outermost first.
    virtual void setSelectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier)
        = 0;
    virtual QStringList selectedSectionIdentifierPath() const = 0;
    virtual void selectMasterRowWithIdentifier(const QString& identifier) = 0;
    virtual void beginUsageEventLogging() = 0;
    virtual void completeUsageEventLogging() = 0;
    // Who hears of a picked section and of the wish to hide the guide.
    virtual void setDelegate(std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate) = 0;
};
