#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/Object.h"

#include <memory>

class TSProfileViewController;

// Carries the magazine list's picks to the profile screen that made the list (held weakly), which
// opens them as it opens any section. Main thread.
class TSNanoMagazineListReporter : public platform::Object, public TSSectionPickerViewControllerDelegate {
public:
    explicit TSNanoMagazineListReporter(std::weak_ptr<TSProfileViewController> screen)
        : screen_(std::move(screen))
    {
    }
    QString className() const override { return QStringLiteral("TSNanoMagazineListReporter"); }

    void sectionPickerDidPickSection(TSSectionPickerViewController&,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;

private:
    std::weak_ptr<TSProfileViewController> screen_;
};
