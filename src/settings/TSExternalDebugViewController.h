#pragma once

#include "settings/TSFileSizeOperation.h"

#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/device/MailComposer.h"
#include "ui/TSCustomNavTableViewController.h"

#include <map>
#include <optional>
#include <vector>

class TSHTTPRequest;

// What support staff need to know of a reader: the build, the device, memory, storage, the
// service's server and whether a few addresses answer (over HTTPS), in a table that fills in as the
// answers come; "Send Report" mails these with a listing of the application's files, the settings,
// the sections and accounts and the logs, each without passwords, tokens or cookies. Main thread.
class TSExternalDebugViewController : public TSCustomNavTableViewController,
                                      public TSFileSizeOperationDelegate {
public:
    static constexpr double kProbeTimeout = 5.0;

    TSExternalDebugViewController();
    ~TSExternalDebugViewController() override;
    QString className() const override { return QStringLiteral("TSExternalDebugViewController"); }

    const platform::Value& sections() const { return sections_; }
    const QString& serverName() const { return serverName_; }
    const std::vector<platform::URL>& probedURLs() const { return urls_; }
    // The addresses probed: the service's configuration file, then the settings' outside addresses.
    static std::vector<platform::URL> probeURLs();
    // Tests probe what they serve themselves (nullopt: the addresses above).
    static void setProbeURLsForTesting(std::optional<std::vector<platform::URL>> urls);
    static QString statusTextForCode(std::int32_t code);
    // The settings for the report: the whole standard domain with every secret taken out.
    static platform::Value filteredUserDefaultsDict(const platform::Value& defaults);
    // The report's message, its attachments but the logs, then the logs.
    platform::MailMessage reportMessage(const QString& filesystemString) const;

    void backgroundComputeFileSizes();
    void reloadSections();
    void sendButtonPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void fileSizeOperationDidFinish(TSFileSizeOperation& operation) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void startServerVersionRequest();
    void startProbes();
    void probeFinished(const platform::URL& url, const std::shared_ptr<TSHTTPRequest>& request);

    platform::Value sections_;
    QString serverName_ = QStringLiteral("Checking\u2026");
    QString serverVersion_ = QStringLiteral("Checking\u2026");
    QString serverConfig_ = QStringLiteral("Checking\u2026");
    std::map<QString, QString> sizeStringsForPaths_;
    std::vector<std::shared_ptr<TSFileSizeOperation>> inProgressOperations_;
    std::vector<platform::URL> urls_;
    bool probed_ = false;
    std::map<QString, std::shared_ptr<TSHTTPRequest>> probes_;
    std::map<QString, QString> statusStringsForURLs_;
};
