#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class MailComposer;
class TableView;
class TableViewCell;
} // namespace platform

// Times of day as the internal tools show them: the locale's medium time style ("5:49:40 PM").
QString TSDebugMediumTimeString(double unixSeconds);

// The mail composer when the device can send mail; otherwise null, after telling the person there is
// no mail account.
std::shared_ptr<platform::MailComposer> TSDebugMailComposerOrAlert();

// A reused subtitle cell of the tools' lists: the title in 16 points, the detail in detailFontSize,
// with a disclosure arrow when the row opens something.
std::shared_ptr<platform::TableViewCell> TSDebugSubtitleCell(
    platform::TableView& tableView, float detailFontSize, bool disclosure);
