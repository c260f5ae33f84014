// TSRootViewController: the promote prompt's usage note the device roots extend, and the escape steps.
#include "TSRootViewController.h"

#include "TSIssueReportQueue.h"
#include "TSRootFlows.h"

#include "foundation/TSUsageLogging.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Image.h"
#include "ui/TSAlertView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

void TSRootViewController::presentPromoteMagazineForMagazine(
    const SectionPtr& magazine, std::int32_t numberOfItems)
{
    // The base notes the prompt; the device roots extend it with their promote sheet.
    const auto logger = TSUsageLogging::sharedLogger();
    if (!logger || !magazine)
        return;
    TSUsageEventDescription event;
    event.debugIdentifier = QStringLiteral("presentPromoteMagazineForMagazine:withNumberOfItems:");
    event.interactionType = QStringLiteral("promote_mag_prompt");
    event.interactionData.set(QStringLiteral("sectionIdentifier"), platform::Value(magazine->identifier()));
    event.interactionData.set(QStringLiteral("count"), platform::Value(std::int64_t(numberOfItems)));
    logger->tryAddUsageEvent(event);
}

// --- Escaping ----------------------------------------------------------------------------------------

bool TSRootViewController::escapeCurrentView()
{
    if (issueReportViewController_ || flows_->issueReports().isShowingIssueReportForm()) {
        dismissIssueReportViewController();
        return true;
    }
    return false;
}

void TSRootViewController::dismissIssueReportViewController()
{
    issueReportViewController_ = nullptr;
    flows_->issueReports().dismissIssueReportViewController();
}

void TSRootViewController::escapeRepeatedly(const std::function<bool()>& step)
{
    if (!step())
        return;
    std::uint32_t repeats = 0;
    while (repeats < escapeToTopNavigationViewMaxLoopCount()) {
        ++repeats;
        if (!step())
            break;
    }
    if (repeats == escapeToTopNavigationViewMaxLoopCount())
        TS_LOG_WARNING(QStringLiteral("Forced out of likely infinite loop in -escapeToTopNavigationView"));
}
