// The browser choice: the configuration's browsers the machine can open, the stored choice and its
// fall-back, the address a format makes (only object placeholders), and the picker's check mark.
#include "media/TSBrowserController.h"
#include "media/TSBrowserPickerViewController.h"

#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingURLOpener.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

using platform::URL;

// SetUp replaces the process-wide URL opener and writes the browser list into the standard
// defaults, while the controller under test is a shared object. All three outlive a single test,
// so TearDown has to undo the stored values and the opener, or one test's choice would reach the
// next.
class BrowserChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "gonebrowser" is absent here, so the "gone" entry is well formed but can't be opened.
        // "quaybrowser" is present, so the "bad" entry, which uses the same scheme, can only be
        // dropped for its %d.
        opener->setOpenableSchemes(
            { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("quaybrowser") });
        platform::URLOpener::setShared(opener);
        platform::Value::Array browsers;
        browsers.append(browser("quay", "Quay", "quaybrowser://open?url=%1$@&back=%3$@"));
        browsers.append(browser("gone", "Gone", "gonebrowser://%@")); // not installed
        browsers.append(browser("bad", "Bad", "quaybrowser://%d")); // reads no number
        // An element that isn't a dictionary must be passed over without spoiling the entries
        // around it.
        browsers.append(platform::Value(QStringLiteral("not an entry")));
        defaults()->setObject(TSBrowserController::kBrowsersSettingKey, browsers.build());
    }
    void TearDown() override
    {
        defaults()->removeObjectForKey(TSBrowserController::kBrowsersSettingKey);
        // SetUp doesn't write this key, the tests do. A leftover "quay" would break the check that
        // expects Safari's identifier before a choice is made.
        defaults()->removeObjectForKey(TSBrowserController::kCurrentBrowserIdentifierKey);
        platform::URLOpener::setShared(nullptr);
    }
    static platform::Value browser(const char* id, const char* name, const char* format)
    {
        platform::Value::Dictionary entry;
        entry.set(QStringLiteral("identifier"), QString::fromLatin1(id));
        entry.set(QStringLiteral("displayName"), QString::fromLatin1(name));
        entry.set(QStringLiteral("urlFormat"), QString::fromLatin1(format));
        return std::move(entry).build();
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }
    TSBrowserController& controller = TSBrowserController::sharedController();
    std::shared_ptr<platform::RecordingURLOpener> opener = std::make_shared<platform::RecordingURLOpener>();
};

TEST_F(BrowserChoiceTest, FormatsTakeOnlyObjectPlaceholders)
{
    // The address holds ":", "/", "?", "=" and "&" so that the rows show each one escaped. A bare
    // "&y=2" would read as a second parameter of the browser's own address.
    const URL page(QStringLiteral("https://news.example/a/b?x=1&y=2"));
    const struct {
        const char* format;
        const char* expected; // empty: refused
    } rows[] = {
        { "quaybrowser://open?url=%@",
            "quaybrowser://open?url=https%3A%2F%2Fnews.example%2Fa%2Fb%3Fx%3D1%26y%3D2" },
        { "quaybrowser://%2$@?u=%1$@",
            "quaybrowser://Tessary?u=https%3A%2F%2Fnews.example%2Fa%2Fb%3Fx%3D1%26y%3D2" },
        { "quaybrowser://x?cb=%3$@", "quaybrowser://x?cb=tessary%3A%2F%2F" },
        { "quaybrowser://x?a=%%41", "quaybrowser://x?a=%41" },
        { "quaybrowser://%s", "" },
        { "quaybrowser://%d%@", "" },
        { "quaybrowser://%4$@", "" },
        { "quaybrowser://%@%@%@%@", "" },
        { "", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        const URL made
            = TSBrowserController::thirdPartyBrowserURLWithFormat(QString::fromLatin1(row.format), page);
        // A refused format is turned into a null QString, which Qt compares equal to an empty one,
        // so a single comparison serves the accepted and the refused rows.
        EXPECT_EQ(made.isValid() ? made.absoluteString() : QString(), QString::fromLatin1(row.expected));
    }
}

TEST_F(BrowserChoiceTest, OnlyInstalledWellFormedBrowsersAreOffered)
{
    const auto browsers = controller.availableBrowsers();
    // Of the four stored elements only "quay" passes, and Safari's entry stands in front of it,
    // which makes two. The size is asserted because the next lines index the list.
    ASSERT_EQ(browsers.size(), 2u);
    EXPECT_EQ(
        browsers[0].value(QStringLiteral("identifier")).toString(), TSBrowserController::kSafariIdentifier);
    EXPECT_EQ(browsers[1].value(QStringLiteral("identifier")).toString(), "quay");
    // Nothing has been stored yet, so this is the default and not a fall-back from a lost browser.
    EXPECT_EQ(controller.currentBrowserIdentifier(), TSBrowserController::kSafariIdentifier);

    controller.setCurrentBrowserIdentifier(QStringLiteral("quay"));
    EXPECT_EQ(controller.currentBrowserDisplayName(), "Quay");
    controller.openURL(URL(QStringLiteral("https://news.example/a")));
    ASSERT_EQ(opener->requested().size(), 1u);
    // The "quay" format uses positions 1 and 3 and skips the second, so the page goes to "url" and
    // the call-back to "back".
    EXPECT_EQ(opener->requested().front().absoluteString(),
        "quaybrowser://open?url=https%3A%2F%2Fnews.example%2Fa&back=tessary%3A%2F%2F");

    // Uninstalled: the choice falls back to the desktop's browser, and the stored value waits.
    opener->setOpenableSchemes({ QStringLiteral("http"), QStringLiteral("https") });
    // Only the opener has changed and the controller wasn't told, so it has to check whether the
    // chosen browser can be opened when it is asked.
    EXPECT_EQ(controller.currentBrowserIdentifier(), TSBrowserController::kSafariIdentifier);
    EXPECT_EQ(defaults()->stringForKey(TSBrowserController::kCurrentBrowserIdentifierKey), "quay");
    controller.openURL(URL(QStringLiteral("https://news.example/a")));
    // The recorder still holds the first request, so the newest one is read from the back.
    EXPECT_EQ(opener->requested().back().absoluteString(), "https://news.example/a");
}

TEST_F(BrowserChoiceTest, ThePickerMovesItsCheckMark)
{
    auto picker = std::make_shared<TSBrowserPickerViewController>();
    // The table needs a size and a layout pass before it has cells, and the loop below reads only
    // visible ones.
    picker->view()->setFrame(platform::Rect(0, 0, 320, 480));
    picker->view()->layoutIfNeeded();
    auto& table = *picker->tableView();
    table.layoutIfNeeded();
    ASSERT_EQ(picker->numberOfRowsInSection(table, 0), 2);
    // Calls the handler directly, as a tap would. Row 0 is Safari, so row 1 is "quay".
    picker->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    EXPECT_EQ(controller.currentBrowserIdentifier(), "quay");
    for (const auto& cell : table.visibleCells()) {
        const bool quay = table.indexPathForCell(cell.get()).row() == 1;
        // One comparison covers both sides of the move: row 1 must have gained the mark and row 0
        // must have lost it.
        EXPECT_EQ(cell->accessoryType() == platform::TableViewCellAccessoryType::Checkmark, quay);
    }
}

} // namespace
