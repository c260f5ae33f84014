// Navigation and bar button items as a bar observes them: the right item's changes with old and
// new values, an item's enabled flag, the controller's title and the standard Edit item.
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks the item classes from the outside: a test sets something on a NavigationItem,
// BarButtonItem or ViewController and reads back what observers, getters or a connected button
// then show. Observers are registered by property name and collect old and new values into a local
// vector, which is compared once the changes are made. The controller test goes full circle, from
// a button's touch through the edit item to the controller's editing state and back into the
// item's title and style.
TEST(NavigationItemTest, ChangingTheRightItemIsObservedWithOldAndNewItems)
{
    NavigationItem navigationItem;
    auto first = BarButtonItem::withTitle("Edit", BarButtonItemStyle::Bordered);
    auto second = BarButtonItem::withSystemItem(BarButtonSystemItem::Done);
    std::vector<std::pair<std::shared_ptr<Object>, std::shared_ptr<Object>>> changes;
    auto token = navigationItem.addObserver(
        "rightBarButtonItem",
        [&](const KeyValueChange& change) {
            // toObject gives a null pointer where there is no item, so setting and clearing the
            // item can be compared in the same way as a replacement.
            changes.emplace_back(change.oldValue.toObject(), change.newValue.toObject());
        },
        Observable::Old | Observable::New);
    navigationItem.setRightBarButtonItem(first);
    navigationItem.setRightBarButtonItem(second);
    navigationItem.setRightBarButtonItem(nullptr);
    // Stops the test here on a wrong count, because the lines below index up to changes[2] and
    // would read past the end.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, nullptr);
    EXPECT_EQ(changes[0].second, first);
    EXPECT_EQ(changes[1].first, first);
    EXPECT_EQ(changes[1].second, second);
    EXPECT_EQ(changes[2].second, nullptr);
    EXPECT_TRUE(navigationItem.rightBarButtonItems().empty());
}

TEST(NavigationItemTest, AnItemsEnabledFlagIsObservedAndItsListsLeadWithTheSingleItem)
{
    auto item = BarButtonItem::withTitle("Send", BarButtonItemStyle::Done);
    std::vector<std::pair<bool, bool>> changes;
    auto token = item->addObserver(
        "enabled",
        [&](const KeyValueChange& change) {
            changes.emplace_back(change.oldValue.toBool(), change.newValue.toBool());
        },
        Observable::Old | Observable::New);
    item->setEnabled(false);
    item->setEnabled(false); // announced again, as the platform does; observers compare
    ASSERT_EQ(changes.size(), 2u);
    // The item starts enabled, so the first call reports true to false and the repeated one false
    // to false.
    EXPECT_EQ(changes[0], std::make_pair(true, false));
    EXPECT_EQ(changes[1], std::make_pair(false, false));

    NavigationItem navigationItem;
    auto other = BarButtonItem::withTitle("More", BarButtonItemStyle::Plain);
    navigationItem.setLeftBarButtonItems({ item, other });
    EXPECT_EQ(navigationItem.leftBarButtonItem(), item);
}

TEST(NavigationItemTest, SystemItemsCarryTheirTitlesAndStyles)
{
    struct Case {
        BarButtonSystemItem item;
        const char* title;
        BarButtonItemStyle style;
    };
    const Case cases[] = {
        { BarButtonSystemItem::Done, "Done", BarButtonItemStyle::Done },
        { BarButtonSystemItem::Save, "Save", BarButtonItemStyle::Done },
        { BarButtonSystemItem::Cancel, "Cancel", BarButtonItemStyle::Bordered },
        { BarButtonSystemItem::Edit, "Edit", BarButtonItemStyle::Bordered },
    };
    // The title and the style both come from the system item alone; the title streamed into the
    // style check names the failing row.
    for (const auto& c : cases) {
        auto item = BarButtonItem::withSystemItem(c.item);
        EXPECT_EQ(item->title(), QString(c.title));
        EXPECT_EQ(item->style(), c.style) << c.title;
    }
}

TEST(NavigationItemTest, TheControllersTitleAndEditItemFollowIt)
{
    auto controller = std::make_shared<ViewController>();
    controller->setTitle("Sections");
    EXPECT_EQ(controller->navigationItem()->title(), QString("Sections"));
    // A second title, set once the navigation item has already been read, shows that it keeps
    // following the controller and did not just take the first value.
    controller->setTitle("People");
    EXPECT_EQ(controller->navigationItem()->title(), QString("People"));

    auto edit = controller->editButtonItem();
    EXPECT_EQ(edit->style(), BarButtonItemStyle::Bordered);
    // The bar's button for the item sends its action to the controller.
    auto button = Button::create();
    // From here a touch on the button stands for a tap on the item: the event reaches the
    // controller, which turns editing on and changes this same item to Done.
    edit->connect(*button);
    button->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_TRUE(controller->isEditing());
    EXPECT_EQ(edit->title(), QString("Done"));
    EXPECT_EQ(edit->style(), BarButtonItemStyle::Done);
    // Editing is ended on the controller and not through the button, so the title must follow the
    // editing state, not the taps.
    controller->setEditing(false, false);
    EXPECT_EQ(edit->title(), QString("Edit"));
}

TEST(NavigationItemTest, BackgroundImagesAreKeptByStateAndMetrics)
{
    auto item = BarButtonItem::withTitle("Go", BarButtonItemStyle::Plain);
    auto image = Image::create(QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    item->setBackgroundImage(image, ControlStateHighlighted);
    EXPECT_EQ(item->backgroundImage(ControlStateHighlighted), image);
    EXPECT_EQ(item->backgroundImage(ControlStateNormal), nullptr);
    // The image was stored without naming any metrics, and asking for the landscape ones finds
    // nothing: neither a state nor a metric falls back to another's image.
    EXPECT_EQ(item->backgroundImage(ControlStateHighlighted, BarMetrics::LandscapePhone), nullptr);
}

} // namespace
