#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TSSectionManager;

// The content guide's editions, one row each, the one in use checked. Picking another edition makes
// it the one in use and asks for its guide; it is kept only once that guide has arrived: a failed
// download puts the edition before it back. Editions are told apart by language and locale
// together, so two editions of one locale in different languages can each be chosen. It shows the
// system's own bar, with its title and, pushed from another screen, the back button. Main thread.
class TSContentGuideEditionPickerViewController : public TSCustomNavTableViewController {
public:
    explicit TSContentGuideEditionPickerViewController(
        std::shared_ptr<TSSectionManager> sectionManager = nullptr);
    ~TSContentGuideEditionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSContentGuideEditionPickerViewController"); }

    inline static const QString kCellIdentifier = QStringLiteral("languageCell");
    // The "from" of the change that puts the previous edition back after a failed download: nothing
    // is downloaded for it, so no screen waits for a guide.
    inline static const QString kRestoredEditionContext = QStringLiteral("editionRestored");

    const std::vector<platform::Value>& editions() const { return editions_; }
    const QString& fromContextString() const { return fromContextString_; }
    void setFromContextString(const QString& context) { fromContextString_ = context; }
    // Asks for the chosen edition's guide; the shared configuration updater by default.
    std::function<void()> beginUpdatingSectionsJSON;

    static bool isSameEdition(const platform::Value& a, const platform::Value& b);
    // What a tap on the edition's row does.
    void chooseEdition(const platform::Value& edition);
    // An edition chosen whose guide has not arrived yet.
    bool isAwaitingEdition() const { return previousEdition_.isValid(); }

    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void editionDidArrive(bool arrived);

    std::shared_ptr<TSSectionManager> sectionManager_;
    std::vector<platform::Value> editions_;
    QString fromContextString_;
    platform::Value previousEdition_;
    std::vector<platform::ObservationToken> observations_;
};
