/*
 * Parses small service dictionaries from JSON and checks what a TSService reports about them:
 * typed fields, leftover keys, app-opening URLs, icon choice, button image names, sign-in
 * visibility and equality. The fixture builds one rich entry before each test, and tests that need
 * a sparse or contrasting entry parse their own through the same helper. Icon choice depends on a
 * process-wide current device and sign-in visibility on the standard user defaults, so the fixture
 * resets both after each test.
 */
#include "user/TSService.h"

#include "model/TSAuthor.h"
#include "model/TSModelObject.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Several values have a type their reader has to cope with: a number among the domains, a flag and
// a count as text, a null flag. The icon URLs also have gaps that the icon test relies on, so an
// edit here can change what other tests prove.
const char* kEntry = R"({
    "id": "chirp",
    "displayNameKey": "SERVICE_NAME_TWITTER",
    "icon24URL": "https://cdn.tessary.example.com/services/chirp/icon24.png",
    "icon48URL": "https://cdn.tessary.example.com/services/chirp/icon48.png",
    "icon64URL": "https://cdn.tessary.example.com/services/chirp/icon64.png",
    "icon48OpaqueURL": "https://cdn.tessary.example.com/services/chirp/icon48-opaque.png",
    "icon32GrayURL": "https://cdn.tessary.example.com/services/chirp/icon32-gray.png",
    "icon96GrayURL": "https://cdn.tessary.example.com/services/chirp/icon96-gray.png",
    "authenticationMode": "sso",
    "authenticationDomainURLs": ["chirp.example.org", 7, ".m.chirp.example.org"],
    "canShare": "YES",
    "canCompose": null,
    "likeIconStyle": "plusOne",
    "shareIconStyle": "retweet",
    "secondaryShareButtonTitleKey": "QUOTE_TWEET",
    "subsectionMethodName": "getMyLists",
    "meteringMaxArticleCountPerSession": 5,
    "meteringUnitsPerSession": "3",
    "defaultAppURLScheme": "chirp:",
    "defaultAppOpenItemMethod": "//status?id=%@",
    "defaultAppOpenProfileMethod": "//user?name=%@ %d",
    "callToActionSignInButtonTitle": "Log in",
    "languages": ["en"]
})";

std::shared_ptr<TSService> serviceFrom(const char* json)
{
    return TSModelObject::createWithDictionary<TSService>(
        platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Allowed));
}

class TSServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = std::make_shared<platform::DeviceInfo>();
        // At scale 1 a size in points equals the size in pixels, which gives the tests a fixed
        // start.
        device->setScreenScale(1);
        // The fixture keeps its own pointer to the installed device, so a test can change scale or
        // idiom later and the service sees the change.
        platform::DeviceInfo::setCurrentForTesting(device);
        service = serviceFrom(kEntry);
    }
    void TearDown() override
    {
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        // The standard defaults outlive the fixture; a leftover true would hide the reader service
        // from sign-in in a later test of the same process.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("GoogleReaderDisabled"));
    }

    std::shared_ptr<platform::DeviceInfo> device;
    std::shared_ptr<TSService> service;
};

TEST_F(TSServiceTest, ReadsTheEntryWithTheTypedReaders)
{
    EXPECT_EQ(service->identifier(), "chirp");
    // The entry holds only a key, so the expected text comes from a string lookup and depends on
    // the language in use.
    EXPECT_EQ(service->displayName(), "Twitter");
    EXPECT_EQ(service->authenticationMode(), "sso");
    // Only strings survive in a list of domains.
    EXPECT_EQ(service->authenticationDomainURLStrings(),
        QStringList({ QStringLiteral("chirp.example.org"), QStringLiteral(".m.chirp.example.org") }));
    EXPECT_TRUE(service->canShare()); // a string flag reads as its truth
    EXPECT_FALSE(service->canCompose());
    EXPECT_TRUE(service->showSignIn()); // the default
    EXPECT_TRUE(service->supportsSubsections());
    // Metering counts as enabled although the units read as 0: the article maximum is the number
    // 5, while the units are the text "3".
    EXPECT_TRUE(service->isMeteringEnabled());
    EXPECT_EQ(service->meteringUnitsPerSession(), 0u); // counts are numbers only
    EXPECT_TRUE(service->showSocialShareButton()); // through the secondary title
    // Absent keys give empty texts, and an absent key is not looked up.
    EXPECT_TRUE(service->tocSignInText().isEmpty());
    // isEmpty() is true for a null QString too, so this second check is what tells empty from
    // null.
    EXPECT_FALSE(service->tocSignInText().isNull());
}

TEST_F(TSServiceTest, UnknownKeysAndOwnApplicationKeysStayInServiceInfo)
{
    const platform::Value info = service->serviceInfo();
    EXPECT_EQ(info.value(QStringLiteral("callToActionSignInButtonTitle")).toString(), "Log in");
    EXPECT_TRUE(info.contains(QStringLiteral("languages")));
    // This key feeds the open methods and still has to stay visible in the info, unlike id and
    // canShare.
    EXPECT_TRUE(info.contains(QStringLiteral("defaultAppURLScheme")));
    EXPECT_FALSE(info.contains(QStringLiteral("id")));
    EXPECT_FALSE(info.contains(QStringLiteral("canShare")));
    // Pins the size of the key list, so adding or removing a known key means changing this number
    // too.
    EXPECT_EQ(TSService::serviceJSONKeys().size(), 82);
}

TEST_F(TSServiceTest, OpenMethodsNeedTheSchemeOfTheSameEntry)
{
    // The two parts are simply joined: "chirp:" brings the colon and "//status?id=%@" the slashes.
    EXPECT_EQ(service->defaultAppOpenItemMethodFormatString(), "chirp://status?id=%@");
    auto without = serviceFrom(R"({"id":"x","defaultAppOpenItemMethod":"//status?id=%@"})");
    EXPECT_TRUE(without->defaultAppOpenItemMethodFormatString().isNull());

    TSAuthor author;
    author.updateWithDictionary(
        platform::JSON::parse(R"({"authorUsername":"ana"})", platform::JSON::Fragments::Allowed));
    // The downloaded format asks for a second, missing argument: the checked formatter prints a
    // placeholder rather than reading anything.
    EXPECT_EQ(service->thirdPartyAppOpenURLStringForAuthor(author), "chirp://user?name=ana %d");
    TSAuthor anonymous;
    // Without a username the result is null, not a URL with an empty name.
    EXPECT_TRUE(service->thirdPartyAppOpenURLStringForAuthor(anonymous).isNull());
}

TEST_F(TSServiceTest, IconsFollowTheScreenScale)
{
    struct Case {
        float scale;
        int size;
        bool opaque;
        const char* file; // null: no icon
    };
    // Size times scale gives the pixels wanted: 24 at scale 2 takes the 48 file. When 96 or 128 is
    // absent the 64 file stands in, but an opaque request at 96 does not fall back to the opaque
    // 48 or to a plain icon.
    const Case cases[] = {
        { 1, 48, false, "icon48.png" }, { 1, 48, true, "icon48-opaque.png" }, { 2, 24, false, "icon48.png" },
        { 2, 48, false, "icon64.png" }, // no 96 URL
        { 2, 64, false, "icon64.png" }, // no 128 URL
        { 1, 16, false, nullptr }, // no 16 URL
        { 1, 20, false, nullptr }, // not a size
        { 2, 48, true, nullptr }, // no opaque 96 or 64
    };
    for (const Case& c : cases) {
        // The same service object serves all rows, so the scale has to be read at each call and
        // not kept from parsing.
        device->setScreenScale(c.scale);
        const auto icon = service->serviceIconForSize(c.size, c.opaque);
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.size << " " << c.opaque);
        if (!c.file) {
            EXPECT_EQ(icon, nullptr);
            continue;
        }
        // ASSERT leaves the test on null, because the next line dereferences the icon.
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->largestAvailableURLString().endsWith(QLatin1String(c.file)));
    }
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenScale(1);
    ASSERT_NE(service->crossPostGrayServiceIcon(), nullptr);
    EXPECT_TRUE(service->crossPostGrayServiceIcon()->largestAvailableURLString().endsWith("icon32-gray.png"));
    // The entry does have a 96 gray URL, but it does not stand in for the missing 48.
    device->setIdiom(platform::UserInterfaceIdiom::Pad);
    EXPECT_EQ(service->crossPostGrayServiceIcon(), nullptr); // no 48 gray icon
    EXPECT_EQ(service->attributionGrayServiceIcon(), nullptr);
}

TEST_F(TSServiceTest, ButtonImageNamesByStyle)
{
    // The plusOne style shares one mask for both states, whereas heart below has a separate active
    // one.
    EXPECT_EQ(service->likeMaskNameForSelected(true), "icon-plusone-mask.png");
    EXPECT_EQ(service->likeMaskNameForSelected(false), "icon-plusone-mask.png");
    EXPECT_TRUE(service->miniLikeImageNameUsingDarkImage(true).isNull());
    EXPECT_EQ(service->shareMaskName(), "icon-retweet-mask.png");
    EXPECT_EQ(service->miniShareImageNameUsingDarkImage(false), "mini-retweet-light.png");
    EXPECT_EQ(service->miniCommentImageNameUsingDarkImage(true), "mini-comment-dark.png");

    // Neither entry sets a comment style: the one with id twitter gets the reply images, chirp the
    // comment ones.
    auto plain = serviceFrom(R"({"id":"twitter","likeIconStyle":"heart"})");
    EXPECT_EQ(plain->likeMaskNameForSelected(true), "icon-heart-active-mask.png");
    EXPECT_EQ(plain->commentMaskName(), "icon-reply-mask.png");
    EXPECT_EQ(plain->miniCommentImageNameUsingDarkImage(false), "mini-reply-light.png");
    EXPECT_TRUE(plain->shareMaskName().isNull());
    EXPECT_TRUE(serviceFrom(R"({"id":"x"})")->likeMaskNameForSelected(true).isNull());
}

TEST_F(TSServiceTest, GoogleReaderIsHiddenFromSignInWhileDisabled)
{
    auto reader = serviceFrom(R"({"id":"googlereader","showSignIn":true})");
    auto hidden = serviceFrom(R"({"id":"other","showSignIn":null})");
    EXPECT_TRUE(reader->showSignIn());
    EXPECT_FALSE(hidden->showSignIn()); // null is present and reads as NO
    // The default changes after the service was built and still takes effect, so showSignIn() has
    // to consult it on each call.
    platform::UserDefaults::standard()->setBool(QStringLiteral("GoogleReaderDisabled"), true);
    EXPECT_FALSE(reader->showSignIn());
}

TEST_F(TSServiceTest, EqualityByIdentifier)
{
    // The twin shares only the id and differs in canShare, which shows that other fields play no
    // part in equality. Equal objects also need equal hashes.
    auto twin = serviceFrom(R"({"id":"chirp","canShare":false})");
    EXPECT_TRUE(service->isEqual(*twin));
    EXPECT_EQ(service->hash(), twin->hash());
    EXPECT_FALSE(service->isEqual(*serviceFrom(R"({"id":"other"})")));
    const QString text = service->description();
    // The leading space and closing semicolon make the match cover a whole field, not the tail of
    // a longer name or the start of a longer value.
    EXPECT_TRUE(text.contains(QLatin1String(" id=chirp;")));
    EXPECT_TRUE(text.contains(QLatin1String(" canShare=YES;")));
}

} // namespace
