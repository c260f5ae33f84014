#include "settings/TSDebugFormatting.h"

#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "platform/device/MailComposer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSAlertView.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

QString TSDebugMediumTimeString(double unixSeconds)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds * 1000));
    return QLocale().toString(time.time(), QStringLiteral("h:mm:ss AP"));
}

std::shared_ptr<platform::MailComposer> TSDebugMailComposerOrAlert()
{
    auto composer = platform::MailComposer::shared();
    if (composer->canSendMail())
        return composer;
    TSAlertView::create(TSLocString(QStringLiteral("NO_EMAIL_ACCOUNT_ERROR_TITLE")),
        TSLocString(QStringLiteral("NO_EMAIL_ACCOUNT_ERROR_MSG")), TSLocString(QStringLiteral("OK_BUTTON")))
        ->show();
    return nullptr;
}

std::shared_ptr<platform::TableViewCell> TSDebugSubtitleCell(
    platform::TableView& tableView, float detailFontSize, bool disclosure)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default"));
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Subtitle, QStringLiteral("default"));
        cell->textLabel()->setFont(defaultFontOfSize(16, 1));
        cell->detailTextLabel()->setFont(defaultFontOfSize(detailFontSize, 1));
        if (disclosure)
            cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}
