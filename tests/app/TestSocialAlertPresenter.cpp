#include "AppTestSupport.h"

#include "app/TSSocialAlertPresenter.h"
#include "platform/ui/AlertView.h"

#include <gtest/gtest.h>

namespace {

using apptest::AppTest;

struct Answer {
    QString title;
    bool cancelled = false;
};

} // namespace

// The social controller's alerts show as the application's alerts, and the button tapped comes back
// once: the cancel button as cancelled (a failed reply's "discard"), the other one as not.
TEST_F(AppTest, TheSocialAlertPresenterShowsTheAlertAndPassesTheTappedButtonOnOnce)
{
    TSSocialAlertPresenter presenter;
    for (const bool tapOther : { false, true }) {
        SCOPED_TRACE(tapOther ? "other" : "cancel");
        std::vector<Answer> answers;
        presenter.showAlert(QStringLiteral("Reply failed"), QStringLiteral("Try again?"),
            QStringLiteral("Discard"), QStringLiteral("Retry"),
            [&answers](const QString& title, bool cancelled) {
                answers.push_back({ title, cancelled });
            });
        ASSERT_FALSE(platform::AlertView::visibleAlerts().empty());
        auto alert = platform::AlertView::visibleAlerts().back();
        EXPECT_EQ(alert->title(), QStringLiteral("Reply failed"));
        ASSERT_EQ(alert->numberOfButtons(), 2);
        alert->tapButtonAtIndex(tapOther ? 1 - alert->cancelButtonIndex() : alert->cancelButtonIndex());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].title, tapOther ? QStringLiteral("Retry") : QStringLiteral("Discard"));
        EXPECT_EQ(answers[0].cancelled, !tapOther);
    }
    // An alert with only the cancel button.
    bool heard = false;
    presenter.showAlert(QStringLiteral("Error"), QString(), QStringLiteral("OK"), QString(),
        [&heard](const QString&, bool cancelled) { heard = cancelled; });
    auto alert = platform::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->numberOfButtons(), 1);
    alert->tapButtonAtIndex(0);
    EXPECT_TRUE(heard);
}
