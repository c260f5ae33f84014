// Escape and the arrow keys on the phone, on a fake root: one layer over the stack closes at a time,
// the top-most first, and the arrows open and close the drawer only when there is one to move.
#include "NanoRootHostDefaults.h"

#include "phone/shell/TSNanoRootEscape.h"
#include "phone/shell/TSNanoRootEscapeHost.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// The layers over a fake stack; each close is written down, with "at once" when not animated.
class EscapeFakeHost : public TSNanoRootEscapeHost, public NanoRootStateDefaults {
public:
    // This and the next query read one flag, so a search shown in these tests also counts as over
    // the stack.
    bool isQuickSearchPresented() const override { return search; }
    bool isQuickSearchPresentedOverStack() const override { return search; }
    bool hasLightbox() const override { return lightbox; }
    bool isPopoverShown() const override { return popover; }
    bool hasPresentedViewController() const override { return presented; }
    bool isShowingTOCDrawer() const override { return drawer; }
    bool isShowingSearchDrawer() const override { return searchDrawer; }
    void dismissQuickSearchAnimated(bool animated) override { close(search, "search", animated); }
    void dismissLightboxAnimated(bool animated) override { close(lightbox, "lightbox", animated); }
    // The completion has no name here and is dropped, so code that waited for it before closing
    // the next layer would stall on this fake.
    void hideSearchDrawerAnimated(bool animated, std::function<void(bool)>) override
    {
        close(searchDrawer, "search drawer", animated);
    }
    // Only written down: no flag changes, as the cover stories replace the stack and are not a
    // layer over it.
    void replaceNavStackWithCoverStoriesTimeline() override { closed << QStringLiteral("cover stories"); }
    void dismissPopoverAnimated(bool animated) override { close(popover, "popover", animated); }
    void dismissNestedModalViewControllerAnimated(bool animated) override
    {
        close(presented, "presented", animated);
    }
    void hideTOCDrawerAnimated(bool animated, std::function<void(bool)>) override
    {
        close(drawer, "drawer", animated);
    }
    // Sets the flag as well as the entry, so a later query sees the drawer as shown.
    void showTOCDrawer() override
    {
        drawer = true;
        closed << QStringLiteral("drawer opened");
    }

    bool search = false;
    bool lightbox = false;
    bool searchDrawer = false;
    bool popover = false;
    bool presented = false;
    bool drawer = false;
    // Entries in call order, compared as whole lists, so a wrong order fails as surely as a
    // missing close. It also takes the two entries that are not closes, "cover stories" and
    // "drawer opened".
    QStringList closed;

private:
    // Clearing the caller's flag through the reference lets the next escape find the layer below;
    // otherwise the same layer would answer again. With the name "search", animated writes
    // "search" and not animated writes "search at once".
    void close(bool& layer, const char* name, bool animated)
    {
        layer = false;
        closed << QString::fromLatin1(name) + (animated ? QString() : QStringLiteral(" at once"));
    }
};

class NanoRootEscapeTest : public ::testing::Test {
protected:
    void showEveryLayer()
    {
        host.search = host.lightbox = host.popover = host.presented = host.drawer = host.searchDrawer = true;
    }
    // The simple interface, which only a phone has.
    static void useSimpleInterface()
    {
        // Both the device and the default are shared by the whole process, so TearDown has to undo
        // them.
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        platform::DeviceInfo::setCurrentForTesting(device);
        platform::UserDefaults::standard()->setObject("DebugInterfaceType", platform::Value(1));
    }
    void TearDown() override
    {
        // Runs after each test, including those that never chose the simple interface, so the next
        // one starts from the default.
        platform::UserDefaults::standard()->removeObjectForKey("DebugInterfaceType");
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    // Declared before the escape, which is created on it: members are built in this order and
    // destroyed in reverse, so the host outlives its user.
    EscapeFakeHost host;
    std::shared_ptr<TSNanoRootEscape> escape = TSNanoRootEscape::create(host);
};

TEST_F(NanoRootEscapeTest, EachEscapeClosesTheTopMostLayerOverTheStack)
{
    showEveryLayer();
    // Six calls for the six flags set above; each has to report true for having closed something.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(escape->escapeCurrentView());
    EXPECT_EQ(host.closed,
        (QStringList { QStringLiteral("search"), QStringLiteral("lightbox"), QStringLiteral("popover"),
            QStringLiteral("presented"), QStringLiteral("drawer"), QStringLiteral("search drawer") }));
    // Nothing over the stack and no stack to go back on.
    EXPECT_FALSE(escape->escapeCurrentView());
    // The simple interface goes back to its cover stories from any other feed.
    useSimpleInterface();
    // Drops the six entries from above. The flags are false by now, so the next escape goes past
    // the layers.
    host.closed.clear();
    EXPECT_TRUE(escape->escapeCurrentView());
    EXPECT_EQ(host.closed, QStringList { QStringLiteral("cover stories") });
}

TEST_F(NanoRootEscapeTest, EscapingToTheTopClosesEveryLayerWithoutAnimation)
{
    showEveryLayer();
    escape->escapeToTopNavigationView();
    EXPECT_EQ(host.closed,
        (QStringList { QStringLiteral("search at once"), QStringLiteral("lightbox at once"),
            QStringLiteral("popover at once"), QStringLiteral("presented at once"),
            QStringLiteral("drawer at once"), QStringLiteral("search drawer at once") }));
}

// The drawer the arrows move is the simple interface's.
TEST_F(NanoRootEscapeTest, TheArrowsMoveTheDrawerOnlyWhenThereIsOneToMove)
{
    host.closed.clear();
    // The same code as the left arrow below, sent before the simple interface is chosen.
    escape->debugKeyPressed(QString(QChar(0xF702)), 0);
    EXPECT_TRUE(host.closed.isEmpty()) << "the default interface has no drawer to open by key";
    useSimpleInterface();
    const QString left(QChar(0xF702));
    const QString right(QChar(0xF703));
    const QString down(QChar(0xF701));
    struct Row {
        const char* name;
        QString key;
        bool drawerShown;
        QStringList closed;
    };
    // Each row gives the drawer's state before the key and the entries expected after it. The last
    // two start with the drawer shown, so that a wrong close would leave an entry.
    const Row rows[] = {
        { "left without a stack opens the drawer", left, false, { QStringLiteral("drawer opened") } },
        { "right closes the drawer shown", right, true, { QStringLiteral("drawer") } },
        { "right without a drawer does nothing", right, false, {} },
        { "down without pages does nothing", down, true, {} },
        { "a word is no arrow", QStringLiteral("ab"), true, {} },
    };
    for (const Row& row : rows) {
        host.closed.clear();
        // Set for each row because the one before may have changed it: the first row leaves the
        // drawer open, the second leaves it closed.
        host.drawer = row.drawerShown;
        escape->debugKeyPressed(row.key, 0);
        EXPECT_EQ(host.closed, row.closed) << row.name;
    }
}

} // namespace
