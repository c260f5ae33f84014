/*
 * Lists the watchdog's hangs from a snapshot that is taken once and then kept for the life of the
 * screen. The table methods read only that snapshot for rows, while the footer also asks whether
 * the watchdog is running now. Selecting a row pushes an empty text screen at once and fills it
 * later, after the call stacks are turned into text on a background queue.
 */
#include "settings/TSDebugWatchdogViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSDebugTextViewController.h"
#include "settings/TSWatchdog.h"

#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

QString TSDebugWatchdogViewController::titleForHang(const TSWatchdogHang& hang)
{
    // The wall-clock time of the wake: now, moved back by how long ago it was on the media clock.
    const auto clock = platform::Clock::current();
    // With a wall clock of 1000, a media clock of 500 and a hang that started at 440, this gives
    // 1000 + (440 - 500) = 940. A duration of 0.25 seconds prints as 250ms; fractions of a
    // millisecond are cut off.
    const double start = clock->now() + (hang.startInterval() - clock->mediaTime());
    return platform::format(
        "%@ - %dms", TSDebugMediumTimeString(start), static_cast<std::int32_t>(hang.duration() * 1000));
}

QString TSDebugWatchdogViewController::subtitleForHang(const TSWatchdogHang& hang)
{
    const std::size_t count = hang.backtraces().size();
    if (count == 0)
        return QStringLiteral("No backtraces");
    if (count == 1)
        return QStringLiteral("1 backtrace");
    return platform::format("%d backtraces", static_cast<std::int32_t>(count));
}

QString TSDebugWatchdogViewController::backtracesText(const TSWatchdogHang& hang)
{
    QStringList texts;
    for (const auto& backtrace : hang.backtraces())
        texts << TSWatchdogBacktraceDescription(backtrace);
    return texts.join(QStringLiteral("\n\n"));
}

void TSDebugWatchdogViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    // One snapshot per screen, taken once the watchdog runs.
    if (!hangs_ && TSWatchdogIsRunning()) {
        // An engaged optional is never refilled, even when it holds an empty list. While the
        // watchdog is off it stays unset, so a later appearance tries again.
        hangs_ = TSWatchdogHangs();
        tableView()->reloadData();
        reloadCustomHeaderAndFooterViews();
    }
}

std::int32_t TSDebugWatchdogViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return hangs_ ? static_cast<std::int32_t>(hangs_->size()) : 0;
}

QString TSDebugWatchdogViewController::titleForFooterInSection(platform::TableView&, std::int32_t)
{
    if (!TSWatchdogIsRunning())
        return QStringLiteral("Enable the watchdog in Internal Settings.");
    if (!hangs_ || hangs_->empty())
        return QStringLiteral("No hangs detected.");
    return QString();
}

std::shared_ptr<platform::TableViewCell> TSDebugWatchdogViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = TSDebugSubtitleCell(tableView, 14, false);
    // Relies on numberOfRowsInSection giving 0 rows while there is no snapshot; otherwise the
    // optional would be read unset.
    const auto& hang = hangs_->at(std::size_t(indexPath.row()));
    cell->textLabel()->setText(titleForHang(*hang));
    cell->detailTextLabel()->setText(subtitleForHang(*hang));
    return cell;
}

void TSDebugWatchdogViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (!hangs_ || indexPath.row() < 0 || std::size_t(indexPath.row()) >= hangs_->size())
        return;
    auto text = std::make_shared<TSDebugTextViewController>();
    const auto hang = hangs_->at(std::size_t(indexPath.row()));
    // Symbolizing looks up every frame's image: off the main thread, the screen fills in when done.
    std::weak_ptr<TSDebugTextViewController> weak = text;
    // The block holds the hang itself but only a weak pointer to the screen, so leaving the screen
    // early just drops the text. setText runs back on the main queue because it renders into a
    // view.
    platform::DispatchQueue::global()->async([hang, weak] {
        QString description = backtracesText(*hang);
        platform::DispatchQueue::main()->async([weak, description = std::move(description)] {
            if (auto screen = weak.lock())
                screen->setText(description);
        });
    });
    const auto cell = tableView.cellForRowAtIndexPath(indexPath);
    // Prefers the title already on the row, as titleForHang reads the clocks afresh; the cell can
    // be missing, hence the fallback.
    text->setTitle(cell ? cell->textLabel()->text() : titleForHang(*hang));
    currentNavStackPushViewController(text, true);
}
