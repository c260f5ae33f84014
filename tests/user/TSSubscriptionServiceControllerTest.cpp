/*
 * Checks what a subscription controller derives from the values its subclass supplies: one word
 * for the paywall status, and the script text that carries the level and the meter message into a
 * page. The test's subclass answers from plain public fields, so a row sets the fields and
 * compares the result.
 */
#include "user/TSSubscriptionServiceController.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

namespace {

// A partner whose account state and meter the test sets.
class SubscriptionValuesController : public TSSubscriptionServiceController {
public:
    SubscriptionValuesController()
        : TSSubscriptionServiceController(
            QStringLiteral("TSTestPartnerController"), QStringLiteral("partner"))
    {
    }
    bool isAuthenticated() const override { return authenticated; }
    bool isSubscribed() const override { return subscribed; }
    bool isEntitled() const override { return entitled; }
    QString subscriptionLevel() const override { return level; }
    QString meterMessage() const override { return message; }
    // Item and feed are ignored, which lets the script test pass null for both.
    bool isMeteredItem(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        return metered;
    }

    bool authenticated = false;
    bool subscribed = false;
    bool entitled = false;
    bool metered = false;
    QString level;
    QString message;
};

TEST(TSSubscriptionServiceControllerTest, PaywallStatusIsTheStrongestStateThatHolds)
{
    // The last row settles the order: entitled wins even when the user is neither authenticated
    // nor subscribed.
    const struct {
        bool authenticated, subscribed, entitled;
        const char* status;
    } rows[] = {
        { false, false, false, "unauthenticated" },
        { true, false, false, "authenticated" },
        { true, true, false, "subscribed" },
        { true, true, true, "entitled" },
        { false, false, true, "entitled" },
    };
    for (const auto& row : rows) {
        // A new controller for each row, so no state is carried over from the row before.
        SubscriptionValuesController controller;
        controller.authenticated = row.authenticated;
        controller.subscribed = row.subscribed;
        controller.entitled = row.entitled;
        EXPECT_EQ(controller.paywallStatus(), QString::fromLatin1(row.status));
    }
}

// The partner's values reach the page as JSON: a level or message with quotes, a line break or a
// closing script tag stays a string.
TEST(TSSubscriptionServiceControllerTest, ValuesWrittenIntoLeafbookPagesAreJSON)
{
    // An empty level is written as null, not as an empty string. The second statement appears just
    // for metered items. In the last row the quote and the line break are escaped, and </script>
    // becomes <\/script>: in JSON that reads back as the same text, but an HTML parser finds no
    // closing tag in it.
    const struct {
        const char* name;
        const char* level;
        bool metered;
        const char* message;
        const char* script;
    } rows[] = {
        { "no level, not metered", "", false, "", "window.tessaryServiceSubscriptionStatus = null;" },
        { "plain level", "premium", false, "", "window.tessaryServiceSubscriptionStatus = \"premium\";" },
        { "level that tries to end the string", "x'; steal(); '", false, "",
            "window.tessaryServiceSubscriptionStatus = \"x'; steal(); '\";" },
        { "metered with a hostile message", "", true, "3 of 10\"}; alert(1); </script>\n",
            "window.tessaryServiceSubscriptionStatus = null;"
            "window.tessaryMagazineData = {\"meterMessage\":\"3 of 10\\\"}; alert(1); <\\/script>\\n\"};" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SubscriptionValuesController controller;
        controller.level = QString::fromUtf8(row.level);
        controller.metered = row.metered;
        controller.message = QString::fromUtf8(row.message);
        EXPECT_EQ(controller.leafbookScriptForItem(nullptr, nullptr), QString::fromUtf8(row.script));
    }
    // The base controller has no logotype of its own and says so.
    testsupport::ExpectAssertions expect(1);
    TSSubscriptionServiceController base(
        QStringLiteral("TSSubscriptionServiceController"), QStringLiteral("x"));
    EXPECT_EQ(base.logotypeImageTranslucent(true), nullptr);
}

} // namespace
