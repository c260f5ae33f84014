#pragma once

#include "flip/TSFlipViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <map>

#include <gtest/gtest.h>

namespace flipsupport {

// A plain coloured page with a dark bar near its top-left corner, so that a picture of it shows
// which part of the page went where.
std::shared_ptr<platform::View> colouredPage(platform::Color colour, platform::Size size);
platform::Color pageColour(std::int32_t index);

// Pages of plain colours at the given indexes, and a delegate that writes down what it hears.
class ColouredPages : public platform::Object,
                      public TSFlipViewDataSource,
                      public TSFlipViewControllerDelegate {
public:
    explicit ColouredPages(TSFlipIndexSet indexes)
        : indexes(std::move(indexes))
    {
    }

    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    // Pages given in place of the coloured ones, by index.
    std::map<std::int32_t, std::shared_ptr<platform::View>> givenViews;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController&) override { return indexes; }
    QString uniqueIdentifierForIndex(std::int32_t index) override
    {
        return withIdentifiers ? QStringLiteral("page-%1").arg(index) : QString();
    }
    QString uniqueSectionIdentifier() override { return section; }

    void didFlipFromIndex(TSFlipViewController&, std::int32_t from, std::int32_t to, bool finished) override
    {
        log << QStringLiteral("didFlip %1→%2%3").arg(from).arg(to).arg(finished ? "" : " (cut)");
    }
    void didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool) override
    {
        log << QStringLiteral("rest %1").arg(index);
    }
    void flipViewControllerDidCompleteMultiFlip(TSFlipViewController&) override
    {
        log << QStringLiteral("multiFlipDone");
    }
    void didReloadDataWithSelectedIndex(TSFlipViewController&, std::int32_t index) override
    {
        log << QStringLiteral("reload %1").arg(index);
    }
    bool isBookendIndex(TSFlipViewController&, std::int32_t index) override
    {
        return bookends.contains(index);
    }
    void didDragReverseBookendViewToAngle(TSFlipViewController&, float angle) override
    {
        reverseBookendAngles.push_back(angle);
    }
    void didBeginPanWithDirection(TSFlipViewController&, std::int32_t direction) override
    {
        log << QStringLiteral("pan %1").arg(direction);
    }
    void flipViewControllerDidEndDragging(TSFlipViewController&) override
    {
        log << QStringLiteral("endDragging");
    }
    void didSnapshotView(TSFlipViewController&, platform::View&, std::int32_t index) override
    {
        snapshotsTaken.push_back(index);
    }

    TSFlipIndexSet indexes;
    std::set<std::int32_t> bookends;
    bool withIdentifiers = false;
    QString section;
    platform::Size pageSize { 768, 1024 };
    QStringList log;
    std::vector<std::int32_t> viewsMade;
    std::vector<std::int32_t> snapshotsTaken;
    std::vector<float> reverseBookendAngles;
};

// A flip engine on screen in a tablet window, over coloured pages.
class FlipTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the engine (horizontal unless told otherwise), shows it and loads `indexes`.
    // Shows the pages at the indexes; givenViews stand in for the coloured ones.
    void show(TSFlipIndexSet indexes, std::int32_t orientation = 1, std::int32_t selected = 0);
    std::map<std::int32_t, std::shared_ptr<platform::View>> givenViews;
    // Ends the run-loop turn (committing what the test changed, as the application's loop does
    // after each event), then moves the clock on a display frame at a time.
    void run(double seconds);
    // The window as shown now.
    QImage render();
    // Writes the image under the test's output folder, for a person to look at.
    void save(const QImage& image, const QString& name);
    // Several frames side by side at a third of their size, for looking at a turn at a glance.
    void saveStrip(const std::vector<QImage>& frames, const QString& name);

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSFlipViewController> flip;
    std::shared_ptr<ColouredPages> pages;
};

} // namespace flipsupport
