#pragma once

#include "pad/root/TSPadAccountSetupHost.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/Timer.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAccount;
class TSPadAccountSetupScreen;

// Connecting a service on the tablet: the service's sign-in screen in a form sheet, tagged with where
// the request came from for the usage log; the fetched account installed (replacing the old one of a
// relogin, refreshing the service's feeds, then performing the social action that waited for it or
// opening the service's section); and the account picker used when composing without an account.
// Made with create(); the root owns it. Main thread.
class TSPadAccountSetup : public platform::Object {
public:
    static std::shared_ptr<TSPadAccountSetup> create(TSPadAccountSetupHost& host);
    using Key = platform::ConstructionKey<TSPadAccountSetup>;
    TSPadAccountSetup(Key, TSPadAccountSetupHost& host);
    QString className() const override { return QStringLiteral("TSPadAccountSetup"); }

    inline static const QString kOriginRelogin = QStringLiteral("usageSocialLoginOriginRelogin");
    inline static const QString kOriginOnDemand = QStringLiteral("usageSocialLoginOriginOnDemand");
    inline static const QString kOriginTOC = QStringLiteral("usageSocialLoginOriginTOC");
    inline static const QString kOriginContentGuide = QStringLiteral("contentGuide");
    inline static const QString kOwnServiceName = QStringLiteral("tessary");
    static constexpr std::uint32_t kFacebookSettingsLoginSSO = 2;
    static constexpr std::uint32_t kFacebookSettingsConnectSSO = 4;
    static constexpr double kContentGuidePopDelay = 0.5;

    bool isSwappingAccounts() const { return isSwappingAccounts_; }

    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier);
    void showAddAccountWithCompose();
    void accountPickerViewControllerDidCancel();
    void accountSetupViewControllerDidFetchAccount(TSPadAccountSetupScreen& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration);
    void accountSetupViewControllerDidFinish(TSPadAccountSetupScreen& screen, bool withError);
    // A service's sign-in screen for the content guide to push on its own stack; its outcome comes
    // here as a presented one's does. Null in the in-store demo, for the own service, or without one.
    std::shared_ptr<platform::ViewController> accountSetupViewControllerToPushWithServiceNamed(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText);
    QString facebookSSOStatusLabelTextForAccountSetupViewController(TSPadAccountSetupScreen& screen) const;
    void didFetchAccount(
        const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& reloginAccount);

private:
    QString inferredUsageOrigin(const QString& given, const std::shared_ptr<TSAccount>& reloginAccount) const;

    TSPadAccountSetupHost& host_;
    bool isSwappingAccounts_ = false;
    std::unique_ptr<platform::Timer> contentGuidePop_;
};
