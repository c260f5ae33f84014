/*
 * Exercises checked casts, selector calls, invocation arguments and frame origins on small local
 * classes, then bundle choice and file operations on real folders. The bundle test runs on a
 * fixture that points the main bundle at a temporary resources folder and supplies language and
 * locale through callbacks, so a test steers the choice by assigning two members. The file tests
 * clear their own folder under the tmp path and then build on what earlier steps left there, so
 * their statements depend on their order. Provoked failures are counted through ExpectAssertions,
 * whose argument matches the number of assertions the test sets off.
 */
#include "foundation/ObjectUtility.h"
#include "foundation/BundleUtility.h"
#include "foundation/FileManagerUtility.h"

#include "support/ExpectAssertions.h"

#include "platform/base/FileIO.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using platform::Value;

namespace {

// Base and Derived form one chain and Other sits beside it, so a cast to Base has one object it
// must accept and one it must refuse.
struct Base : platform::Object { };
struct Derived : Base { };
struct Other : platform::Object { };

// The selector takes two arguments; the count test relies on that by passing two values and then
// one.
constexpr platform::Action<void(Value, Value)> kShowPair { "showFirst:second:" };

} // namespace

TEST(ObjectUtility, CheckedCast)
{
    std::shared_ptr<platform::Object> derived = std::make_shared<Derived>();
    std::shared_ptr<platform::Object> other = std::make_shared<Other>();
    // A successful cast hands back the same object, not a copy, so the raw addresses must agree.
    EXPECT_EQ(ts_ifIsKindOfClass<Base>(derived).get(), derived.get());
    EXPECT_EQ(ts_ifIsKindOfClass<Base>(other), nullptr);
    EXPECT_EQ(ts_ifIsKindOfClass<Base>(std::shared_ptr<platform::Object>()), nullptr);
}

TEST(ObjectUtility, PerformWithObjectsChecksTheCount)
{
    auto responder = std::make_shared<platform::Responder>();
    std::vector<std::pair<Value, Value>> calls;
    // The handler records what arrives, which lets the test tell a call that was dropped from one
    // made with a missing argument.
    responder->handle(kShowPair, [&](Value a, Value b) { calls.emplace_back(a, b); });

    testsupport::ExpectAssertions log(1);
    performSelectorWithObjects(responder.get(), kShowPair, { Value("a"), Value(2) });
    EXPECT_EQ(log.assertions(), 0);
    // One value for a two-argument selector raises an assertion, yet the call still goes through:
    // calls grows to two, and the absent second argument arrives as an invalid Value.
    performSelectorWithObjects(responder.get(), kShowPair, { Value("only") });
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError, "with selector=showFirst:second:"), 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].second.toInt64(), 2);
    EXPECT_EQ(calls[1].first.toString(), QStringLiteral("only"));
    EXPECT_FALSE(calls[1].second.isValid());
}

TEST(ObjectUtility, AnInvocationsObjectArgumentIsFoundOnlyWhereItIsAnObject)
{
    const auto item = std::make_shared<Derived>();
    // Three kinds of argument in a row: an integer at 0, an object at 1 and a string at 2. The
    // item is cast to Object first so that the Value holds it as an object.
    const TSInvocation invocation { QStringLiteral("showComposeForItem:service:count:"),
        { Value(3), Value(std::static_pointer_cast<platform::Object>(item)), Value("twitter") } };
    EXPECT_EQ(objectArgumentAtIndex(invocation, 0), nullptr) << "an integer";
    EXPECT_EQ(objectArgumentAtIndex(invocation, 1).get(), item.get());
    // Naming a class adds a kind check to the lookup: the Derived item passes as Base, while
    // asking for Other gives null although an object is there.
    EXPECT_EQ(objectArgumentAtIndex<Base>(invocation, 1).get(), item.get());
    EXPECT_EQ(objectArgumentAtIndex<Other>(invocation, 1), nullptr) << "an object of another class";
    EXPECT_EQ(objectArgumentAtIndex(invocation, 2), nullptr) << "a string";
    EXPECT_EQ(objectArgumentAtIndex(invocation, 3), nullptr) << "past the last argument";
    EXPECT_EQ(objectArgumentAtIndex(TSInvocation {}, 0), nullptr);
}

TEST(ObjectUtility, AFramesOriginIsTheCornerItWasGiven)
{
    // Not standardised: a frame of negative size keeps its given corner.
    const platform::Rect frame(40, 30, -20, -10);
    // A standardised rectangle would report 20 and 20 here, since 40 - 20 = 20 and 30 - 10 = 20.
    EXPECT_EQ(CGRectFrameOriginX(frame), 40.0f);
    EXPECT_EQ(CGRectFrameOriginY(frame), 30.0f);
}

namespace {

// A resources folder of our own, with the localization folders the bundle choices look for.
class BundleChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid());
        // This plist makes the folder readable as a bundle with a version, which the test later
        // reads back as 4711.
        ASSERT_TRUE(platform::writeFileAtomically(resources.path() + "/Info.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleVersion</key><string>4711</string></dict></plist>\n"));
        for (const char* folder : { "en.lproj", "pt-BR.lproj", "en-GB.lproj", "zh-Hant-HK.lproj" })
            ASSERT_TRUE(QDir(resources.path()).mkpath(QString::fromLatin1(folder)));
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid once setenv changes the variable.
        if (const char* old = std::getenv("TESSARY_RESOURCES"))
            saved = old;
        ::setenv("TESSARY_RESOURCES", resources.path().toUtf8().constData(), 1);
        // The reset has to follow the change of the variable, so that the main bundle is looked up
        // afresh in the temporary folder and not kept from an earlier test.
        platform::Bundle::resetForTesting();
        // The callbacks read the members when they are called, so a test can assign language or
        // locale at any point without installing them again.
        TSSetBundleLanguageSources([this] { return language; }, [this] { return locale; });
    }
    void TearDown() override
    {
        // The callbacks capture this fixture, so they must be gone before it is destroyed.
        TSSetBundleLanguageSources(nullptr, nullptr);
        ::setenv("TESSARY_RESOURCES", saved.c_str(), 1);
        platform::Bundle::resetForTesting();
    }
    // Reduces a bundle to its last path component, for example "pt-BR.lproj", because the
    // temporary folder's own path differs from run to run. A null bundle gives a null string.
    static QString folderOf(const std::shared_ptr<platform::Bundle>& bundle)
    {
        return bundle ? QFileInfo(bundle->bundlePath()).fileName() : QString();
    }

    QTemporaryDir resources;
    std::string saved;
    QString language = QStringLiteral("en");
    QString locale = QStringLiteral("en_US");
};

} // namespace

TEST_F(BundleChoice, SpecialCasesAndFirstLaunchOverrides)
{
    EXPECT_EQ(bundleVersion(platform::Bundle::mainBundle()), QStringLiteral("4711"));

    language = "pt";
    locale = "pt_BR";
    const auto first = specialCaseBundleForLocaleAndPreferredLanguage();
    EXPECT_EQ(folderOf(first), QStringLiteral("pt-BR.lproj"));
    // Compares the shared pointers themselves, so a second bundle object for the same folder would
    // fail.
    EXPECT_EQ(specialCaseBundleForLocaleAndPreferredLanguage(), first); // opened once
    language = "es";
    locale = "es_ES"; // no such folder shipped here
    EXPECT_EQ(specialCaseBundleForLocaleAndPreferredLanguage(), nullptr);
    language = "fr";
    EXPECT_EQ(specialCaseBundleForLocaleAndPreferredLanguage(), nullptr);

    const struct {
        const char* language;
        const char* locale;
        const char* folder; // nullptr: the main bundle
    } cases[] = {
        { "en", "en_GB", "en-GB.lproj" }, { "en", "en_US", nullptr },
        { "zh-Hant", "zh_HK", "zh-Hant-HK.lproj" },
        { "zh-Hant", "zh_TW", nullptr }, // the table names a folder that is not shipped here
        { "zh-Hant", "xx_YY", nullptr }, { "pt", "pt_BR", "pt-BR.lproj" },
        { "en", "../../etc", nullptr }, // a locale never names a folder outside the resources
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        language = QString::fromLatin1(c.language);
        locale = QString::fromLatin1(c.locale);
        // Unlike the special-case lookup, this one does not answer null when nothing matches; it
        // falls back to the main bundle, hence the check before the folder is compared.
        const auto bundle = ts_currentFirstLaunchSectionsOverrideBundle();
        ASSERT_NE(bundle, nullptr);
        if (c.folder)
            EXPECT_EQ(folderOf(bundle), QString::fromLatin1(c.folder)) << c.language << " " << c.locale;
        else
            EXPECT_EQ(bundle->bundlePath(), platform::Bundle::mainBundle()->bundlePath())
                << c.language << " " << c.locale;
    }
}

TEST(FileManagerUtility, MoveCreatesTheDestinationFolderOnlyWhenAsked)
{
    const QString root = platform::Paths::tmp() + QStringLiteral("/fm-move");
    // Leftovers of an earlier run would make the first move fail for the wrong reason or already
    // hold the destination.
    QDir(root).removeRecursively();
    ASSERT_TRUE(platform::writeFileAtomically(root + "/a.txt", "a"));
    ASSERT_TRUE(platform::writeFileAtomically(root + "/b.txt", "b"));

    platform::ErrorPtr error;
    // The folder x/y does not exist and the third argument forbids creating it, so the move fails,
    // fills the error and leaves the source where it was.
    EXPECT_FALSE(moveItemAtPath(root + "/a.txt", root + "/x/y/a.txt", false, &error));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(QFile::exists(root + "/a.txt"));
    EXPECT_TRUE(moveItemAtPath(root + "/a.txt", root + "/x/y/a.txt", true));
    EXPECT_TRUE(QFile::exists(root + "/x/y/a.txt"));
    // An existing destination is never replaced.
    EXPECT_FALSE(moveItemAtPath(root + "/b.txt", root + "/x/y/a.txt", true));
    QByteArray kept;
    // Reading "a" back shows that the refused move of b.txt did not touch the file already there.
    ASSERT_TRUE(platform::readFile(root + "/x/y/a.txt", &kept));
    EXPECT_EQ(kept, QByteArray("a"));
    EXPECT_GT(freeSpaceBytes(), 0u);
}

TEST(FileManagerUtility, AssertingVariantsReportFailures)
{
    const QString root = platform::Paths::tmp() + QStringLiteral("/fm-assert");
    QDir(root).removeRecursively();
    // The three are one failed create, one failed listing and one failed removal, each made with
    // the asserting flag set.
    testsupport::ExpectAssertions log(3);

    // The second argument allows missing parents to be created and the third turns a failure into
    // an assertion. Here the parent p is missing, so the call fails and is logged.
    EXPECT_FALSE(createDirectoryAtPath(root + "/p/q", false, true));
    EXPECT_EQ(log.count(platform::LogFlagError, "Could not create directory - "), 1);
    EXPECT_TRUE(createDirectoryAtPath(root + "/p/q", true, true));
    // With parents allowed, a folder that already exists counts as success; without them, as in
    // the next call, it is a failure, and that one stays silent because its last argument is
    // false.
    EXPECT_TRUE(createDirectoryAtPath(root + "/p/q", true, true));
    EXPECT_FALSE(createDirectoryAtPath(root + "/p/q", false, false));
    ASSERT_TRUE(platform::writeFileAtomically(root + "/p/.hidden", "h"));

    const auto names = contentsOfDirectoryAtPath(root + "/p", true);
    ASSERT_TRUE(names.has_value());
    // The two names are q and .hidden: hidden files are listed, while the "." and ".." entries are
    // not.
    EXPECT_EQ(names->size(), 2);
    EXPECT_TRUE(names->contains(QStringLiteral(".hidden")));
    EXPECT_FALSE(contentsOfDirectoryAtPath(root + "/missing", true).has_value());
    EXPECT_EQ(log.count(platform::LogFlagError, "Could not get contents of directory - "), 1);

    EXPECT_TRUE(removeItemAtPath(root + "/p", true));
    EXPECT_FALSE(QFile::exists(root + "/p"));
    platform::ErrorPtr error;
    // The quiet form reports through the error alone, which is why the log count below is still
    // zero until the asserting form runs.
    EXPECT_FALSE(removeItemAtPath(root + "/p", false, &error));
    EXPECT_NE(error, nullptr);
    EXPECT_EQ(log.count(platform::LogFlagError, "Could not remove item - "), 0);
    EXPECT_FALSE(removeItemAtPath(root + "/p", true));
    EXPECT_EQ(log.count(platform::LogFlagError, "Could not remove item - "), 1);
    EXPECT_EQ(log.assertions(), 3);
}
