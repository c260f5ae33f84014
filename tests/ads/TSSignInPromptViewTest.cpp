/*
 * Checks how a sign-in prompt sizes itself around a partner's texts, and what it tells its
 * delegate when its buttons are tapped. The partner's info is filled in first, then the prompt is
 * built, sized and added to the screen. A recording delegate turns each call into a line of text,
 * so one list shows what was reported and in which order.
 */
#include "ads/TSSignInPromptView.h"

#include "model/TSServiceCatalogue.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TabletScreenTest.h"
#include "ui/TSButton.h"
#include "user/TSService.h"

namespace {

class SignInPromptCatalogue : public TSServiceCatalogue {
public:
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        return identifier == partner->identifier() ? partner : nullptr;
    }
    std::shared_ptr<TSService> partner = std::make_shared<TSService>();
};

// Keeps both kinds of call in one list, so that comparing it checks their order, their arguments
// and that nothing else was reported.
class SignInPromptRecordingDelegate : public TSSignInPromptViewDelegate {
public:
    void signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton&) override
    {
        // The service is read back from the prompt itself, which shows that a delegate can tell
        // what the sign-in is for.
        events << QStringLiteral("signIn:") + prompt.subscriptionServiceIdentifier();
    }
    void signInPromptViewDidTapURL(TSSignInPromptView&, const platform::URL& url) override
    {
        events << QStringLiteral("url:") + url.absoluteString();
    }
    QStringList events;
};

class TSSignInPromptViewTest : public testsupport::TabletScreenTest {
protected:
    void SetUp() override
    {
        TabletScreenTest::SetUp();
        catalogue->partner->setIdentifier(QStringLiteral("partner"));
        TSServiceCatalogue::setShared(catalogue);
    }
    void TearDown() override
    {
        TSServiceCatalogue::setShared(nullptr);
        TabletScreenTest::TearDown();
    }
    // Call this before prompt(), which sizes the view to these texts. An empty address still
    // leaves the key in the dictionary.
    void partnerInfo(const QString& subscriptionURL)
    {
        catalogue->partner->setServiceInfo(platform::Value::Dictionary {
            { QStringLiteral("callToActionSignInButtonTitle"), platform::Value(QStringLiteral("Log In")) },
            { QStringLiteral("subscriptionURL"), platform::Value(subscriptionURL) } }
                                               .build());
    }
    std::shared_ptr<TSSignInPromptView> prompt()
    {
        // Starts with no height; sizeToFit supplies it and the width of 768 has to stay.
        auto view = std::make_shared<TSSignInPromptView>(platform::Rect(0, 300, 768, 0));
        view->setStyle(2);
        view->setTextContext(0);
        view->setInsets(platform::EdgeInsets(20, 40, 20, 40));
        // Set before sizing, since the button title and the subscription link of this partner take
        // up room.
        view->setSubscriptionServiceIdentifier(QStringLiteral("partner"));
        view->setDelegate(delegate);
        view->sizeToFit();
        root->addSubview(view);
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<SignInPromptCatalogue> catalogue = std::make_shared<SignInPromptCatalogue>();
    std::shared_ptr<SignInPromptRecordingDelegate> delegate
        = std::make_shared<SignInPromptRecordingDelegate>();
};

TEST_F(TSSignInPromptViewTest, ItFitsItsTextInsideTheInsetsAndTellsTheDelegate)
{
    partnerInfo(QStringLiteral("https://partner.example.com/subscribe"));
    auto view = prompt();
    EXPECT_EQ(view->frame().size.width, 768);
    EXPECT_EQ(view->signInButton()->title(), QStringLiteral("Log In"));
    const auto button = view->signInButton()->frame();
    // The right edge is at 728, the width less the inset of 40, and the text has to end before the
    // button begins.
    EXPECT_EQ(button.origin.x + button.size.width, 768 - 40);
    const auto text = view->messageLabel()->frame();
    EXPECT_EQ(text.origin.x, 40);
    EXPECT_LT(text.origin.x + text.size.width, button.origin.x);
    ASSERT_TRUE(view->subscribeButton());
    // The lower button and the bottom inset of 20 must fit into the computed height, with half a
    // point allowed for rounding.
    EXPECT_LE(view->subscribeButton()->frame().origin.y + TSSignInPromptView::kButtonHeight + 20,
        view->frame().size.height + 0.5f);
    testsupport::renderForLooking(*view, QStringLiteral("ads-sign-in-prompt"));

    // Calls the tap handlers directly, so the result does not depend on where the buttons lie.
    view->signInButtonTapped();
    view->subscribeButtonTapped();
    EXPECT_EQ(delegate->events,
        (QStringList {
            QStringLiteral("signIn:partner"), QStringLiteral("url:https://partner.example.com/subscribe") }));
}

// Only a web address is offered as the partner's subscription page.
TEST_F(TSSignInPromptViewTest, APartnersSubscriptionLinkIsOfferedOnlyOnTheWeb)
{
    // An address of the reader's own scheme, a script, a local file and no address at all; none of
    // them is a web page.
    for (const QString& url : { QStringLiteral("tessary://addSection?section=x"),
             QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"), QString() }) {
        SCOPED_TRACE(url.toStdString());
        partnerInfo(url);
        auto view = prompt();
        EXPECT_FALSE(view->subscribeButton());
        // The handler is called although there is no button, and must still report nothing.
        view->subscribeButtonTapped();
        EXPECT_TRUE(delegate->events.isEmpty());
        // Keeps the prompts of earlier addresses from piling up on the screen.
        view->removeFromSuperview();
    }
}

} // namespace
