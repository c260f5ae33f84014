#include "UITestSupport.h"

#include "platform/ui/Label.h"
#include "ui/TSAlertView.h"
#include "ui/TSTextView.h"

namespace {

class Other : public platform::Object,
              public platform::AlertViewDelegate,
              public platform::ActionSheetDelegate { };

class TSAlertViewTest : public uitest::UIKitTest { };

TEST_F(TSAlertViewTest, SimpleAlertRunsItsBlockWithTheOKTitle)
{
    std::vector<std::pair<QString, bool>> clicks;
    auto alert
        = TSAlertView::showAlertWithTitle(QStringLiteral("Saved"), QStringLiteral("The magazine was saved."),
            [&](const QString& title, bool cancelled) { clicks.emplace_back(title, cancelled); });
    EXPECT_EQ(alert->numberOfButtons(), 1);
    alert->tapButtonAtIndex(0);
    advance(1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.front(), std::make_pair(QStringLiteral("OK"), true));
}

TEST_F(TSAlertViewTest, BlocksArePerButtonEvenWithEqualTitles)
{
    std::vector<std::string> ran;
    auto alert = TSAlertView::create(QStringLiteral("Remove?"), QString(), QStringLiteral("Cancel"));
    alert->addButtonWithTitle(QStringLiteral("Remove"), [&] { ran.push_back("first"); });
    alert->addButtonWithTitle(QStringLiteral("Remove"), [&] { ran.push_back("second"); });
    alert->setClickedButtonBlock([&](const QString&, bool) { ran.push_back("clicked"); });
    alert->setWillDismissBlock([&] { ran.push_back("will"); });
    alert->setDidDismissBlock([&] { ran.push_back("did"); });
    alert->show();
    alert->tapButtonAtIndex(1);
    advance(1);
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "clicked", "will", "did" }));

    // No button (-1) runs nothing.
    ran.clear();
    alert->alertViewClickedButtonAtIndex(*alert, -1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(TSAlertViewTest, DelegateIsRefusedOnlyWhileBlocksAreAttached)
{
    auto other = std::make_shared<Other>();
    auto plain = TSAlertView::create(QStringLiteral("Plain"), QString(), QStringLiteral("OK"));
    plain->addButtonWithTitle(QStringLiteral("No block"), std::function<void()>());
    plain->setDelegate(other);
    EXPECT_EQ(plain->delegate().get(), static_cast<platform::AlertViewDelegate*>(other.get()));

    auto blocked = TSAlertView::create(QStringLiteral("Blocked"), QString(), QStringLiteral("OK"));
    blocked->setDidDismissBlock({});
    EXPECT_EQ(blocked->delegate().get(), static_cast<platform::AlertViewDelegate*>(blocked.get()));
    blocked->addButtonWithTitle(QStringLiteral("Go"), [] {});
    {
        testsupport::ExpectAssertions expected(1);
        blocked->setDelegate(other);
    }
    EXPECT_EQ(blocked->delegate().get(), static_cast<platform::AlertViewDelegate*>(blocked.get()));
    blocked->setDelegate(nullptr);
    EXPECT_EQ(blocked->delegate(), nullptr);
}

TEST_F(TSAlertViewTest, ActionSheetRefusesEmptyTitlesAndIgnoresNoButton)
{
    std::vector<std::string> ran;
    auto sheet = TSActionSheet::create(QStringLiteral("Share"));
    {
        testsupport::ExpectAssertions expected(1);
        EXPECT_EQ(sheet->addButtonWithTitle(QString(), [&] { ran.push_back("empty"); }), -1);
    }
    EXPECT_EQ(sheet->numberOfButtons(), 0);
    const auto mail = sheet->addButtonWithTitle(QStringLiteral("Mail"), [&] { ran.push_back("mail"); });
    sheet->setClickedButtonBlock([&](const QString& title, bool) { ran.push_back(title.toStdString()); });
    sheet->actionSheetClickedButtonAtIndex(*sheet, -1);
    EXPECT_TRUE(ran.empty());
    sheet->actionSheetClickedButtonAtIndex(*sheet, mail);
    EXPECT_EQ(ran, (std::vector<std::string> { "mail", "Mail" }));
}

TEST_F(TSAlertViewTest, TextViewPlaceholder)
{
    auto textView = std::make_shared<TSTextView>(platform::Rect(0, 0, 300, 100));
    textView->setPlaceholderText(QStringLiteral("Add a comment"));
    root->addSubview(textView);
    textView->layoutIfNeeded();
    ASSERT_NE(textView->placeholderLabel(), nullptr);
    EXPECT_FALSE(textView->placeholderLabel()->isHidden());
    EXPECT_EQ(textView->placeholderLabel()->frame().origin, platform::Point(2, 0));
    EXPECT_EQ(textView->placeholderLabel()->font()->pointSize(), 18);
    textView->setBackgroundColor(platform::Color::white(1));
    uitest::renderForLooking(*textView, QStringLiteral("text-view-placeholder"));
    textView->setText(QStringLiteral("Nice"));
    textView->layoutIfNeeded();
    EXPECT_TRUE(textView->placeholderLabel()->isHidden());
    textView->setText(QString(""));
    textView->layoutIfNeeded();
    EXPECT_FALSE(textView->placeholderLabel()->isHidden());

    textView->setText(QStringLiteral("line\nline\nline\nline\nline\nline\nline\nline"));
    textView->setContentOffsetUpdatesDisabled(true);
    textView->setContentOffset(platform::Point(0, 40), true);
    advance(1);
    EXPECT_EQ(textView->contentOffset(), platform::Point(0, 0));
    textView->setContentOffset(platform::Point(0, 40));
    EXPECT_EQ(textView->contentOffset(), platform::Point(0, 40));
}

} // namespace
