/*
 * Drives a pill field with simulated keys and checks its pills, its height and what it reports to
 * its delegate. The fixture puts the field under the root view, and the tests then add pills, lay
 * out and press keys. Layout has to run before pill frames are read, and the field has to be first
 * responder before keys are pressed. Owner accepts what is proposed and counts the calls the tests
 * compare.
 */
#include "UITestSupport.h"

#include "model/TSSection.h"
#include "platform/ui/Keyboard.h"
#include "ui/TSButton.h"
#include "ui/TSPillContainerView.h"
#include "ui/TSTextView.h"

using platform::Rect;
using platform::Size;

namespace {

class Owner : public TSPillContainerViewDelegate {
public:
    bool pillContainerViewShouldUpdateWithText(TSPillContainerView&, const QString& text) override
    {
        proposed.push_back(text);
        return true;
    }
    void pillContainerViewTextDidChange(TSPillContainerView&) override { }
    void pillContainerViewWillBeginEditing(TSPillContainerView&) override { ++begins; }
    void pillContainerViewWillEndEditing(TSPillContainerView&) override { }
    void pillContainerViewContactsDidChange(TSPillContainerView&) override { ++changes; }
    void pillContainerViewContactsButtonPressed(TSPillContainerView&) override { }
    QStringList proposed;
    int begins = 0;
    int changes = 0;
};

std::shared_ptr<TSSection> person(const QString& name)
{
    auto section = std::make_shared<TSSection>();
    section->setDisplayName(name);
    // The identifier follows from the name, so two calls with one name give separate objects that
    // stand for the same person.
    section->setIdentifier(QStringLiteral("id-") + name);
    return section;
}

class TSPillContainerViewTest : public uitest::UIKitTest {
protected:
    void TearDown() override
    {
        // The keyboard is one shared object, so its state is cleared here or it would carry over
        // into the next test.
        platform::Keyboard::resetForTesting();
        UIKitTest::TearDown();
    }
    std::shared_ptr<TSPillContainerView> field(float width, std::shared_ptr<Owner> owner)
    {
        auto view = std::make_shared<TSPillContainerView>(Rect(0, 100, width, 45));
        view->setDelegate(owner);
        view->setToFieldTitle(QStringLiteral("To:"));
        view->setToFieldPlaceholderText(QStringLiteral("Name or e-mail"));
        root->addSubview(view);
        return view;
    }
};

TEST_F(TSPillContainerViewTest, PillsWrapAndTheFieldReportsItsHeight)
{
    auto owner = std::make_shared<Owner>();
    auto view = field(320, owner);
    // 45 is a single row: 10 above, a pill height of 25 and 10 below.
    EXPECT_EQ(view->desiredHeight(), 45);
    view->setShouldShowContactsButton(true);
    view->addPillWithSection(person(QStringLiteral("Ada Lovelace")));
    // A second section object with the same name and identifier adds no pill and reports no
    // change, so duplicates are told by value and not by pointer.
    view->addPillWithSection(person(QStringLiteral("Ada Lovelace")));
    EXPECT_EQ(view->pillViews().size(), 1u);
    EXPECT_EQ(owner->changes, 1);
    view->addPillWithSection(person(QStringLiteral("Grace Hopper")));
    view->addPillWithSection(person(QStringLiteral("Katherine Johnson")));
    view->layoutIfNeeded();
    ASSERT_EQ(view->pillViews().size(), 3u);
    EXPECT_EQ(view->contactsButton()->frame(), Rect(280, 10, 25, 25));
    // Every row's pills end before the limit of that row: the first stops short of the button.
    for (const auto& pill : view->pillViews()) {
        const Rect f = pill->frame();
        EXPECT_EQ(f.size.height, 25);
        // The row at y 10 shares its width with the contacts button at x 280, so a pill there ends
        // at 270 or before. Later rows have the full 320, which lets a pill reach 310.
        EXPECT_LE(f.maxX() + 10, f.minY() == 10 ? 280 : 320);
        EXPECT_GE(f.minX(), 15);
    }
    const float lastRowTop = view->pillViews().back()->frame().minY();
    EXPECT_GT(lastRowTop, 10);
    // Not editing: the typing row is not counted.
    EXPECT_EQ(view->desiredHeight(), lastRowTop + 25 + 10);
    view->setBackgroundColor(platform::Color::white(1));
    uitest::renderForLooking(*view, QStringLiteral("pill-field"));
}

TEST_F(TSPillContainerViewTest, BackspaceSelectsThenDeletesAndAnyKeyDeletesASelectedPill)
{
    auto owner = std::make_shared<Owner>();
    auto view = field(320, owner);
    view->layoutIfNeeded();
    // No pills: the first backspace does nothing.
    ASSERT_TRUE(view->becomeFirstResponder());
    platform::Keyboard::shared().pressBackspace();
    EXPECT_TRUE(view->pillViews().empty());

    view->addPillWithSection(person(QStringLiteral("Ada")));
    view->addPillWithSection(person(QStringLiteral("Grace")));
    view->layoutIfNeeded();
    view->becomeFirstResponder();
    platform::Keyboard::shared().pressBackspace();
    ASSERT_EQ(view->pillViews().size(), 2u);
    EXPECT_TRUE(view->pillViews().back()->isSelected());
    EXPECT_TRUE(view->isFirstResponder());
    // The deleted pill goes at once; its text view keeps itself alive to the end of its edit.
    std::weak_ptr<TSPillView> deleted = view->pillViews().back();
    platform::Keyboard::shared().pressBackspace();
    ASSERT_EQ(view->pillViews().size(), 1u);
    // The pointer is weak because a shared one would keep the pill alive, and this check could not
    // hold.
    EXPECT_TRUE(deleted.expired());
    EXPECT_TRUE(view->textView()->isFirstResponder());

    view->pillViews().front()->setSelected(true);
    // The key that removes a selected pill is used up by doing so: x does not reach the text,
    // while the letters typed next do.
    platform::Keyboard::shared().typeText(QStringLiteral("x"));
    EXPECT_TRUE(view->pillViews().empty());
    EXPECT_TRUE(view->text().isEmpty());
    platform::Keyboard::shared().typeText(QStringLiteral("bo"));
    EXPECT_EQ(view->text(), QStringLiteral("bo"));
    EXPECT_EQ(owner->proposed.back(), QStringLiteral("bo"));
}

TEST_F(TSPillContainerViewTest, WithoutADelegateNothingCanBeTyped)
{
    auto view = field(320, nullptr);
    view->setDelegate(std::weak_ptr<TSPillContainerViewDelegate>());
    view->becomeFirstResponder();
    view->layoutIfNeeded();
    EXPECT_TRUE(view->textView()->isFirstResponder());
    // With no delegate to answer whether the text may change, the answer counts as no: the field
    // has the focus, yet the letter stays out.
    platform::Keyboard::shared().typeText(QStringLiteral("a"));
    EXPECT_TRUE(view->text().isEmpty());
}

} // namespace
