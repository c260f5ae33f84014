/*
 * Sends URLs through the application delegate's openURL and checks what the recording root was
 * asked to do, covering the reader's own commands, Facebook app links, x-callback requests and
 * image files. Each URL is opened with an origin, inside or outside the application, and the
 * origin decides how much it may do. Results are read from the root's list of calls, from the
 * addresses passed on to the desktop, and from recorded events, so a test that opens several URLs
 * clears the list it compares in between.
 */
#include "AppTestSupport.h"

#include "foundation/TSPreferences.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "user/TSFacebookSingleSignOnController.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

using Origin = TSAppDelegate::URLOrigin;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class URLCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Until this flag is set commands are refused with an alert, so it is set before the
        // launch; tests about that refusal clear it again.
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        launch();
    }
    bool open(const QString& url, Origin origin = Origin::Application)
    {
        return delegate->openURL(platform::URL(url), origin);
    }
};

// The answer says whether the URL was taken as a command of ours, not whether anything happened:
// an unknown command, or one not allowed from that origin, answers true with no calls. Only a
// foreign scheme answers false, and "TESSARY" in capitals counts as foreign.
struct CommandCase {
    const char* url;
    Origin origin;
    bool answer;
    QStringList calls;
};

TEST_F(URLCommandTest, EachCommandFromInsideAndOutside)
{
    // The origin changes how a section opens: showSection/abc is pushed from inside (push=1) but
    // not from outside (push=0), and resetStack=1 replaces the push (push=0 reset=1). The
    // lightbox, audio and mail commands do nothing from outside. For mail, emailAddresses is a
    // percent-encoded JSON array, so one address gives to=1, and an item given as a JSON
    // dictionary supplies its sourceURL as the address; an item that doesn't parse sends nothing.
    const CommandCase cases[] = {
        { "tessary://showSection/abc?title=T", Origin::Application, true,
            { "showSection abc push=1 reset=0" } },
        { "tessary://showSection/abc", Origin::Outside, true, { "showSection abc push=0 reset=0" } },
        { "tessary://showSection/abc?resetStack=1", Origin::Application, true,
            { "showSection abc push=0 reset=1" } },
        { "tessary://showSection", Origin::Application, true, {} },
        { "tessary://showContentGuide?selectionPath=a,b&scrollToSection=b", Origin::Outside, true,
            { "showContentGuide a|b b" } },
        { "tessary://showSignIn?service=twitter&from=x", Origin::Outside, true, { "signIn twitter x" } },
        { "tessary://showSignUp", Origin::Outside, true, { "signUp url" } },
        { "tessary://showLightbox?url=https://help.tessary.test/&title=Hi", Origin::Application, true,
            { "lightbox https://help.tessary.test/ Hi" } },
        { "tessary://showLightbox?url=https://help.tessary.test/&title=Hi", Origin::Outside, true, {} },
        // A page of another host is never shown inside the reader, whoever asks.
        { "tessary://showLightbox?url=https://e.com/&title=Hi", Origin::Application, true, {} },
        { "tessary://showLightbox?url=http://help.tessary.test/&title=Hi", Origin::Application, true, {} },
        { "tessary://showSearch?term=cats", Origin::Outside, true, { "search cats" } },
        { "tessary://audio?audioURL=http://a/x.mp3&action=pause", Origin::Application, true,
            { "audio http://a/x.mp3 pause=1" } },
        { "tessary://audio?audioURL=http://a/x.mp3", Origin::Application, true,
            { "audio http://a/x.mp3 pause=0" } },
        { "tessary://audio?audioURL=http://a/x.mp3", Origin::Outside, true, {} },
        { "tessary://email?url=http://e.com/p&emailAddresses=%5B%22a@b.c%22%5D&body=B&from=f&useCustom=1",
            Origin::Application, true, { "mail http://e.com/p type=2 to=1 body=B from=f" } },
        { "tessary://email?item=%7B%22sourceURL%22:%22http://i/%22%7D", Origin::Application, true,
            { "mail http://i/ type=1 to=0 body= from=" } },
        { "tessary://email?item=not-json", Origin::Application, true, {} },
        { "tessary://email?url=http://e.com/p&emailAddresses=%5B%22a@b.c%22%5D", Origin::Outside, true, {} },
        { "tessary://noSuchCommand/x", Origin::Outside, true, {} },
        { "TESSARY://showSearch?term=cats", Origin::Outside, false, {} },
        { "https://example.com/", Origin::Outside, false, {} },
    };
    // The lightbox accepts pages of this host, which is why help.tessary.test over https opens,
    // while e.com and the plain http address do not.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("Host"), platform::Value(QStringLiteral("tessary.test")));
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.url);
        // The root goes on collecting calls, so each case starts from an empty list to compare the
        // whole of it.
        root->calls.clear();
        EXPECT_EQ(open(QString::fromLatin1(c.url), c.origin), c.answer);
        EXPECT_EQ(root->calls, c.calls);
    }
    // The standard defaults are shared by the process, so the host must not stay behind for later
    // tests.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("Host"));
}

TEST_F(URLCommandTest, ShowSectionCarriesTheQuerysContext)
{
    open("tessary://showSection/abc?from=toast&referrer=r1&createAction=c");
    EXPECT_EQ(root->lastContext.value("referrer").toString(), "r1");
    EXPECT_EQ(root->lastContext.value("createAction").toString(), "c");
    // A parameter missing from the query stays out of the context; it is not passed on as an empty
    // string.
    EXPECT_FALSE(root->lastContext.value("createDevice").isValid());
}

TEST_F(URLCommandTest, AddSectionAsksUnlessOurOwnLinkSaysNotTo)
{
    open("tessary://addSection/abc?title=Cats", Origin::Outside);
    // An assertion and not an expectation, because first() may not be called on an empty list.
    ASSERT_EQ(root->calls.size(), 1);
    EXPECT_EQ(root->calls.first(), "alert Add Section | Add Cats to your contents? | Cancel,Add");
    // From outside, skipping the question is not honoured.
    root->calls.clear();
    open("tessary://addSection/abc?title=Cats&skipConfirmAlert=1", Origin::Outside);
    EXPECT_EQ(root->calls.size(), 1);
    EXPECT_TRUE(root->calls.first().startsWith("alert Add Section"));
    root->calls.clear();
    open("tessary://addSection/abc?skipConfirmAlert=1", Origin::Application);
    // The link came from inside, so the flag is honoured and no alert is recorded.
    EXPECT_THAT(root->calls, IsEmpty());
    // Without a title the question names no section.
    open("tessary://addSection/xyz", Origin::Outside);
    // value(0) gives an empty string when nothing was recorded, so a missing alert fails the
    // comparison and does not crash.
    EXPECT_EQ(root->calls.value(0), "alert Add Section | Add this section to your contents? | Cancel,Add");
}

TEST_F(URLCommandTest, BeforeFirstLaunchSetupNoCommandRuns)
{
    // The fixture has already launched with setup finished; taking the flag back shows that it is
    // read at each open and not once at launch.
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    EXPECT_FALSE(open("tessary://showSearch?term=x"));
    ASSERT_EQ(root->calls.size(), 1);
    EXPECT_TRUE(root->calls.first().startsWith("alert Finish Setting Up"));
    EXPECT_EQ(events.size(), 1); // BannedFromOpeningURL
}

TEST_F(URLCommandTest, TheProgramsOwnOpensComeBackAsFromInsideButOutsideOpensNeverDo)
{
    // Through the application, as in-app links open.
    EXPECT_TRUE(platform::Application::shared().openURL(platform::URL("tessary://showSection/abc")));
    // The push=1 is the evidence: the same address arriving from outside gives push=0, as in the
    // table of commands.
    EXPECT_THAT(root->calls, ElementsAre("showSection abc push=1 reset=0"));
    EXPECT_THAT(opened, IsEmpty());
    // Another scheme goes to the desktop.
    EXPECT_TRUE(platform::Application::shared().openURL(platform::URL("https://example.com/")));
    EXPECT_THAT(opened, ElementsAre("https://example.com/"));
    // Whatever source application an outside URL names, it stays outside.
    root->calls.clear();
    delegate->openURL(
        platform::URL("tessary://showLightbox?url=http://e/"), Origin::Outside, "com.tessary.reader");
    EXPECT_THAT(root->calls, IsEmpty());
}

TEST_F(URLCommandTest, AFacebookAppLinkOpensItsTargetAsASectionFromOutside)
{
    TSFacebookSingleSignOnController::setFacebookAppIdentifier("123");
    const QString section = "showSection resolve/tessary/url/https://e.com/a?b=1 push=0 reset=0";
    const struct {
        const char* url;
        bool answer;
        QStringList calls;
    } cases[] = {
        // The link's data as JSON, then the older target in the fragment or the query.
        { "fb123://applinks?al_applink_data=%7B%22target_url%22%3A%22https%3A%2F%2Fe.com%2Fa%3Fb%3D1%22%7D",
            true, { section } },
        { "fb123://authorize#target_url=https%3A%2F%2Fe.com%2Fa%3Fb%3D1", true, { section } },
        { "fb123://authorize?target_url=https%3A%2F%2Fe.com%2Fa%3Fb%3D1", true, { section } },
        // No target, data that is no dictionary, or another application's scheme: nothing opens.
        { "fb123://authorize?al_applink_data=%7B%7D", false, {} },
        { "fb123://authorize?al_applink_data=%5B1%5D", false, {} },
        { "fb999://authorize#target_url=https%3A%2F%2Fe.com%2F", false, {} },
    };
    // Unlike an unknown command of our own scheme, a link that leads nowhere answers false here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        root->calls.clear();
        EXPECT_EQ(open(QString::fromLatin1(c.url), Origin::Outside), c.answer);
        EXPECT_EQ(root->calls, c.calls);
    }
    // Before the first launch is set up the link meets the same refusal as any command.
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    root->calls.clear();
    EXPECT_FALSE(open("fb123://authorize#target_url=https%3A%2F%2Fe.com%2F", Origin::Outside));
    EXPECT_TRUE(root->calls.value(0).startsWith("alert Finish Setting Up"));
    // The identifier is process-wide, and left set it would make "fb123" addresses count as ours
    // in later tests.
    TSFacebookSingleSignOnController::setFacebookAppIdentifier(QString());
}

TEST_F(URLCommandTest, FlipCommandShowsTheSheetWithTheCallersCallbacksOnly)
{
    // The answer is false although the sheet is shown, so the return value says nothing about
    // success for this command.
    EXPECT_FALSE(
        open("tessary-x-callback://x-callback-url/flip?url=http%3A%2F%2Fe.com%2F"
             "&x-success=caller%3A%2F%2Fok&x-cancel=caller%3A%2F%2Fcancel&x-error=caller%3A%2F%2Ferr",
            Origin::Outside));
    // The success and cancel callbacks travel with the sheet, decoded; the error callback is not
    // part of that call.
    EXPECT_THAT(
        root->calls, ElementsAre("quickPick http://e.com/ success=caller://ok cancel=caller://cancel"));
    // Showing the sheet must not open a callback yet.
    EXPECT_THAT(opened, IsEmpty());

    // Our own schemes are never a caller's callback.
    root->calls.clear();
    // The page is still offered under this second scheme, but both callbacks are dropped and
    // recorded as empty. Otherwise an outside caller could have the reader run its own addSection
    // command through the callback.
    open(
        "flip-api-v2://x-callback-url/flip?url=http%3A%2F%2Fe.com%2F&x-success=tessary%3A%2F%2FaddSection%2Fx"
        "&x-cancel=tessary-x-callback%3A%2F%2Fx",
        Origin::Outside);
    EXPECT_THAT(root->calls, ElementsAre("quickPick http://e.com/ success= cancel="));

    // Without a page, the error callback opens, and never the success one.
    root->calls.clear();
    // There is no url parameter, so there is nothing to show and the caller is told through
    // x-error at once.
    open("tessary-x-callback://x-callback-url/flip?x-success=caller%3A%2F%2Fok&x-error=caller%3A%2F%2Ferr",
        Origin::Outside);
    EXPECT_THAT(root->calls, IsEmpty());
    EXPECT_THAT(opened, ElementsAre("caller://err"));

    // The list still holds the error callback from the step before, which would hide what the next
    // two opens do.
    opened.clear();
    open("tessary-x-callback://x-callback-url/flip?x-error=tessary%3A%2F%2FaddSection%2Fx", Origin::Outside);
    // A local file is refused as a callback just as our own schemes are, so neither open reaches
    // the desktop.
    open("tessary-x-callback://x-callback-url/flip?x-error=file%3A%2F%2F%2Fetc%2Fpasswd", Origin::Outside);
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(URLCommandTest, ImageFilesGoToTheFlipSheet)
{
    // An image takes the same route as the flip command, false answer included, but has no caller
    // to go back to, so both callbacks are empty.
    EXPECT_FALSE(open("file:///tmp/picture.jpg", Origin::Outside));
    EXPECT_THAT(root->calls, ElementsAre("quickPick file:///tmp/picture.jpg success= cancel="));
    // The filter leaves out other metrics of the launch; exactly one must be recorded for the one
    // image.
    EXPECT_EQ(metrics.filter("appDidLaunchWithImageFromExternalSource").size(), 1);
}

TEST_F(URLCommandTest, SectionDictionaryFromTheURL)
{
    // The identifier comes from the path and is percent-decoded, so "a%20b" becomes "a b"; the
    // other entries come from the query, and "y" counts as true for a flag.
    const platform::Value d = TSAppDelegate::sectionDictionaryFromURL(
        platform::URL("tessary://showSection/a%20b?title=T&imageURL=http://i/&canAddToTessary=y"));
    EXPECT_EQ(d.value("remoteid").toString(), "a b");
    EXPECT_EQ(d.value("title").toString(), "T");
    EXPECT_EQ(d.value("imageURL").toString(), "http://i/");
    EXPECT_TRUE(d.value("canAddToTessary").toBool());
    // Without an identifier in the path there is no section to describe, so the result is an
    // invalid value and not a dictionary with a blank identifier.
    EXPECT_FALSE(TSAppDelegate::sectionDictionaryFromURL(platform::URL("tessary://showSection/")).isValid());
}

} // namespace
} // namespace apptest
