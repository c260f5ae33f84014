// What the plain and grouped tables draw: the selection behind a row's text, separators inset from
// the left, title headers, and the grouped grey between sections.
#include "TableViewTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace tablesupport;
using testsupport::pixelNear;

namespace {

class TableViewLookTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    QImage render(TableViewStyle style)
    {
        auto window = Window::create(Rect(0, 0, 320, 300));
        window->makeKeyAndVisible();
        auto table = TableView::create(Rect(0, 0, 320, 300), style);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        table->layoutIfNeeded();
        table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false, TableViewScrollPosition::None);
        return table->snapshotImage(1)->bitmap();
    }
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewLookTest, PlainAndGroupedTablesDrawRowsSelectionSeparatorsAndHeaders)
{
    rows->sections = { { "Apples", "Pears", "Plums" }, { "Oak", "Elm" } };
    rows->headerTitles = { { 0, "Fruit" }, { 1, "Trees" } };

    const QImage plain = render(TableViewStyle::Plain);
    // Header bar 0…22, rows 22, 66 (selected), 110.
    EXPECT_TRUE(pixelNear(plain.pixel(300, 10), qRgb(247, 247, 247), 2));
    EXPECT_TRUE(pixelNear(plain.pixel(300, 40), qRgb(255, 255, 255), 2));
    EXPECT_TRUE(pixelNear(plain.pixel(300, 80), qRgb(0, 115, 237), 3));
    // The separator under the first row, inset by 15.
    EXPECT_TRUE(pixelNear(plain.pixel(100, 65), qRgb(199, 199, 204), 3));
    EXPECT_TRUE(pixelNear(plain.pixel(5, 65), qRgb(255, 255, 255), 2));
    // Text is drawn in the first row.
    bool dark = false;
    for (int x = 15; x < 80 && !dark; ++x)
        for (int y = 30; y < 58 && !dark; ++y)
            dark = qGray(plain.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);

    const QImage grouped = render(TableViewStyle::Grouped);
    // Header 0…28 on the grouped grey, rows from 28, a 10-point gap at 160…170.
    EXPECT_TRUE(pixelNear(grouped.pixel(300, 5), qRgb(239, 239, 244), 2));
    EXPECT_TRUE(pixelNear(grouped.pixel(300, 40), qRgb(255, 255, 255), 2));
    EXPECT_TRUE(pixelNear(grouped.pixel(300, 165), qRgb(239, 239, 244), 2));
}

} // namespace
