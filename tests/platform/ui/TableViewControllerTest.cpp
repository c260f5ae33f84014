// The table view controller: its table, its place as data source and delegate, the selection
// cleared as it appears again, and editing passed on to the table.
#include "platform/ui/TableViewController.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small controller supplies three rows of one section and records which rows its table reports
// as selected. The test shows it in a window, lays it out so that the table has asked for its
// rows, then touches a row and takes the controller through disappearing and appearing by hand.
class Fruit : public TableViewController {
public:
    using TableViewController::TableViewController;
    std::int32_t numberOfRowsInSection(TableView&, std::int32_t) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override
    {
        // Gives null when no cell is free for reuse; the new one is made with the same identifier
        // so that it can be found here later.
        auto cell = table.dequeueReusableCellWithIdentifier("fruit");
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Default, "fruit");
        // Set on every call, because a reused cell still has the text of its former row. The list
        // must have as many names as the row count above, as the row indexes it directly.
        cell->textLabel()->setText(QStringList({ "Apple", "Pear", "Plum" })[p.row()]);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& p) override { selected.push_back(p); }
    std::vector<IndexPath> selected;
};

class TableViewControllerTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
};

TEST_F(TableViewControllerTest, ItsTableAsksItForRowsAndTheSelectionClearsWhenItAppearsAgain)
{
    auto controller = std::make_shared<Fruit>(TableViewStyle::Grouped);
    auto table = controller->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    // The cast picks out the data source part of the controller, whose address may differ from
    // that of the whole object.
    EXPECT_EQ(table->dataSource().get(), static_cast<TableViewDataSource*>(controller.get()));
    EXPECT_EQ(table->delegate().get(), static_cast<TableViewDelegate*>(controller.get()));

    auto window = Window::create(Rect(0, 0, 320, 480));
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    table->touchDownOnRow(IndexPath::forRow(1, 0));
    table->touchUpOnRow(IndexPath::forRow(1, 0));
    EXPECT_EQ(controller->selected, std::vector<IndexPath>({ IndexPath::forRow(1, 0) }));

    // Disappearing must leave the selection alone; only the appearing transition below clears it,
    // after which the table answers with an empty index path.
    controller->beginAppearanceTransition(false, false);
    controller->endAppearanceTransition();
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 0));
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath());

    // Set on the controller but checked on the table, which has to follow it.
    controller->setEditing(true, false);
    EXPECT_TRUE(table->isEditing());
}

} // namespace
