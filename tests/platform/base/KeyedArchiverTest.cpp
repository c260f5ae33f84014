/*
 * Checks that objects survive a trip through KeyedArchiver and KeyedUnarchiver, and that bad input
 * gives a null object and an error. Two small Coding classes write and read their fields under
 * string keys, and the fixture registers them by name in CodingRegistry before the first test
 * runs. Reading also takes a list of permitted class names. The archives come from real objects,
 * from Value dictionaries that archiveOf wraps and serialises, and from raw bytes. The registry is
 * shared by the tests, so a registration made in one stays for those after it.
 */
#include "platform/base/KeyedArchiver.h"
#include "platform/base/CodingRegistry.h"
#include "platform/base/FileIO.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace platform;

namespace {

// The smaller record, nested in TestSection both singly and in an array. initWithCoder returns
// true whatever it finds, so an absent or mistyped field does not make the class refuse the
// record.
class TestAuthor : public Coding {
public:
    QString name;
    std::int64_t identifier = 0;

    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        coder.encodeString(name, "name");
        coder.encodeInt64(identifier, "id");
    }
    bool initWithCoder(KeyedUnarchiver& coder) override
    {
        name = coder.decodeString("name");
        identifier = coder.decodeInt64("id");
        return true;
    }
};

// Carries fields of many kinds, among them a nested record, an array of records and a child of its
// own class. That last one is what lets the tests build deep nesting and cycles. Both coder
// methods must use the same key for a field.
class TestSection : public Coding {
public:
    QString title;
    std::int64_t count = 0;
    std::uint64_t big = 0;
    bool flag = false;
    double score = 0;
    float ratio = 0;
    QByteArray blob;
    Date date;
    Value info;
    QString dollar;
    std::shared_ptr<TestAuthor> author;
    std::vector<std::shared_ptr<TestAuthor>> contributors;
    std::shared_ptr<TestSection> child;
    // Stored under "reject". When the stored value is true, initWithCoder returns false, so a
    // record whose fields are well formed can still be turned down by its own class. Reading does
    // not set this member.
    bool rejectOnRead = false;

    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        coder.encodeString(title, "title");
        coder.encodeInt64(count, "count");
        coder.encodeUInt64(big, "big");
        coder.encodeBool(flag, "flag");
        coder.encodeDouble(score, "score");
        coder.encodeFloat(ratio, "ratio");
        coder.encodeData(blob, "blob");
        coder.encodeDate(date, "date");
        coder.encodeValue(info, "info");
        // The key is deliberately the one that holds a record's class name in the archives built
        // by hand below. The field and the class name have to be kept apart, or this string would
        // replace the name and the record could not be read back.
        coder.encodeString(dollar, "$class");
        coder.encodeObject(author, "author");
        coder.encodeObjectArray(contributors, "contributors");
        coder.encodeObject(child, "child");
        coder.encodeBool(rejectOnRead, "reject");
    }
    bool initWithCoder(KeyedUnarchiver& coder) override
    {
        title = coder.decodeString("title");
        count = coder.decodeInt64("count");
        big = coder.decodeUInt64("big");
        flag = coder.decodeBool("flag");
        score = coder.decodeDouble("score");
        ratio = coder.decodeFloat("ratio");
        blob = coder.decodeData("blob");
        date = coder.decodeDate("date");
        info = coder.decodeValue("info");
        dollar = coder.decodeString("$class");
        author = coder.decodeObjectOfClass<TestAuthor>("author");
        contributors = coder.decodeObjectArray<TestAuthor>("contributors");
        child = coder.decodeObjectOfClass<TestSection>("child");
        // A missing "reject" has to decode as false, since archives made by hand with little more
        // than "$class" are expected to load.
        return !coder.decodeBool("reject");
    }
};

// Writes itself under the section's name, as a subclass archived as its parent would.
class TestLegacySection : public TestSection {
public:
    QString codingClassName() const override { return "TSTestSection"; }
};

// Both methods would succeed, so the only thing that can fail its archive is having neither a
// registry entry nor a codingClassName override.
class Unregistered : public Coding {
public:
    void encodeWithCoder(KeyedArchiver&) const override { }
    bool initWithCoder(KeyedUnarchiver&) override { return true; }
};

// Both names are needed to read fullSection(), because nested records are checked against the list
// as well as the root.
const QStringList kAllowed = { "TSTestSection", "TSTestAuthor" };

class KeyedArchiverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The first name is the canonical one, written to new archives; those in braces are
        // aliases that are accepted when reading.
        CodingRegistry::registerClass<TestSection>("TSTestSection", { "FLTestSection", "OldSection" });
        CodingRegistry::registerClass<TestAuthor>("TSTestAuthor");
    }

    static std::shared_ptr<TestSection> fullSection()
    {
        auto section = std::make_shared<TestSection>();
        section->title = QStringLiteral("Caf\u00E9 \U0001F600");
        section->count = -1234567890123LL;
        // Above the signed 64-bit maximum, so reading it back as a clamped signed integer would
        // show. The count above is negative and needs more than 32 bits for a similar reason.
        section->big = 0xFFFFFFFFFFFFFFF0ULL;
        section->flag = true;
        section->score = 0.1;
        section->ratio = 2.5f;
        // The explicit length is required: the data begins with a zero byte, where a length taken
        // from the C string would stop, leaving an empty array.
        section->blob = QByteArray("\0\1\2\xFF", 4);
        // The quarter second is exact in binary, so the equality check also catches a date rounded
        // to whole seconds.
        section->date = Date::fromTimeIntervalSince1970(1700000000.25);
        section->info = Value::Dictionary { { "list", Value::Array { 1, "two", 3.5 }.build() },
            { "ok", true } }.build();
        section->dollar = "not the class";
        section->author = std::make_shared<TestAuthor>();
        section->author->name = "Ana";
        section->author->identifier = 7;
        for (int i = 0; i < 3; ++i) {
            auto contributor = std::make_shared<TestAuthor>();
            contributor->name = QStringLiteral("c%1").arg(i);
            section->contributors.push_back(contributor);
        }
        section->child = std::make_shared<TestSection>();
        section->child->title = "child";
        section->child->author = section->author; // the same record twice is simply written twice
        return section;
    }

    // An archive made by hand, as an old version or an attacker might have written it.
    static QByteArray archiveOf(const Value& root, const QString& archiver = KeyedArchiver::kArchiverName)
    {
        // The envelope the unarchiver expects: the root record sits under "$top" and "root", and
        // nested records are plain dictionaries with their own "$class". Building it here bypasses
        // the archiver, so a test can store wrong kinds, unknown classes or another archiver name.
        const Value archive = Value::Dictionary {
            { "$archiver", archiver },
            { "$version", 1 },
            { "$top", Value::Dictionary { { "root", root } }.build() },
        }.build();
        return PropertyList::write(archive, PropertyList::Format::Binary);
    }
};

} // namespace

TEST_F(KeyedArchiverTest, RoundTripKeepsEveryKind)
{
    const auto section = fullSection();
    ErrorPtr error;
    const QByteArray data = KeyedArchiver::archivedData(*section, &error);
    ASSERT_FALSE(data.isEmpty());
    EXPECT_FALSE(error);
    EXPECT_TRUE(data.startsWith("bplist00"));

    const auto read = KeyedUnarchiver::unarchive<TestSection>(data, kAllowed, &error);
    ASSERT_TRUE(read) << (error ? error->description().toStdString() : "");
    EXPECT_FALSE(error);
    EXPECT_EQ(read->title, section->title);
    EXPECT_EQ(read->count, section->count);
    EXPECT_EQ(read->big, section->big);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->score, 0.1);
    EXPECT_EQ(read->ratio, 2.5f);
    EXPECT_EQ(read->blob, section->blob);
    EXPECT_EQ(read->date, section->date);
    EXPECT_EQ(read->info, section->info);
    EXPECT_EQ(read->dollar, "not the class");
    ASSERT_TRUE(read->author);
    EXPECT_EQ(read->author->name, "Ana");
    EXPECT_EQ(read->author->identifier, 7);
    ASSERT_EQ(read->contributors.size(), 3u);
    EXPECT_EQ(read->contributors[2]->name, "c2");
    ASSERT_TRUE(read->child);
    EXPECT_EQ(read->child->title, "child");
    EXPECT_EQ(read->child->author->name, "Ana");
    // The inner section never had a child, so a null object must read back as null.
    EXPECT_FALSE(read->child->child);

    QTemporaryDir dir;
    // "sub" does not exist yet, so archiving to the path has to create the directory too.
    const QString path = dir.path() + "/sub/section.archive";
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(*section, path, &error));
    const auto fromFile = KeyedUnarchiver::unarchiveWithFile<TestSection>(path, kAllowed, &error);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->contributors.size(), 3u);

    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithFile(dir.path() + "/missing", kAllowed, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->matches(NSCocoaErrorDomain, NSFileReadNoSuchFileError));
}

TEST_F(KeyedArchiverTest, AliasesReadAsTheirClass)
{
    const QByteArray old
        = archiveOf(Value::Dictionary { { "$class", "FLTestSection" }, { "title", "old" } }.build());
    ErrorPtr error;
    // The archive says FLTestSection while the list says TSTestSection. They match only if names
    // are reduced to the canonical one before they are compared.
    const auto read = KeyedUnarchiver::unarchive<TestSection>(old, kAllowed, &error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "old");
    // Allowing the class by one of its old names allows the class.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObject(old, { "OldSection" }, &error));
    EXPECT_EQ(CodingRegistry::canonicalName("OldSection"), "TSTestSection");
    EXPECT_EQ(CodingRegistry::namesOf("TSTestSection"),
        QStringList({ "TSTestSection", "FLTestSection", "OldSection" }));
    // A name already taken cannot become an alias of another class.
    CodingRegistry::registerClass<TestAuthor>("TSTestAuthor", { "FLTestSection", "TSTestSection" });
    // Both aliases asked for already belong to TestSection, and the first owner keeps them.
    // Otherwise old section archives would start to build a TestAuthor.
    EXPECT_EQ(CodingRegistry::canonicalName("FLTestSection"), "TSTestSection");

    TestLegacySection legacy;
    legacy.title = "legacy";
    const auto asParent
        = KeyedUnarchiver::unarchive<TestSection>(KeyedArchiver::archivedData(legacy), kAllowed);
    ASSERT_TRUE(asParent);
    EXPECT_EQ(asParent->title, "legacy");
    // The C++ type is not recorded, only the name, so the reader builds the class registered for
    // TSTestSection.
    EXPECT_FALSE(std::dynamic_pointer_cast<TestLegacySection>(asParent));
}

TEST_F(KeyedArchiverTest, AllowListRefusesOtherClassesAnywhere)
{
    const QByteArray data = KeyedArchiver::archivedData(*fullSection());
    struct Case {
        const char* name;
        QStringList allowed;
    };
    // The refusal comes at different depths. With only TSTestSection allowed the root passes and
    // the nested author is refused; with only TSTestAuthor the root itself is.
    const Case cases[] = {
        { "nothing allowed", {} },
        { "nested class not allowed", { "TSTestSection" } },
        { "root class not allowed", { "TSTestAuthor" } },
        { "unknown names do not widen the list", { "TSTestAuthor", "NoSuchClass" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorPtr error;
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObject(data, c.allowed, &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_TRUE(error->matches(NSCocoaErrorDomain, NSCoderReadCorruptError)) << c.name;
        // The error code alone also covers damaged data, so the text is what shows that the list
        // caused the refusal.
        EXPECT_TRUE(error->userInfo()[NSDebugDescriptionErrorKey].toString().contains("not allowed"))
            << c.name;
    }
    // The right class at the root, asked as another C++ type.
    ErrorPtr error;
    // Here the list permits everything in the archive. The failure comes from the template type,
    // since a TestSection is not a TestAuthor.
    EXPECT_FALSE(KeyedUnarchiver::unarchive<TestAuthor>(data, kAllowed, &error));
    EXPECT_TRUE(error);
}

TEST_F(KeyedArchiverTest, WrongKindsReadAsNothingWithoutFailing)
{
    // A field of the wrong kind reads as if it were absent, without conversion: "12" gives a count
    // of 0, not 12, and 3.0 is not taken as a date. A dictionary without "$class" is not a record,
    // so it too reads as nothing. This differs from a nested record that names an unknown class,
    // which fails the whole archive in the next test.
    const QByteArray data = archiveOf(Value::Dictionary {
        { "$class", "TSTestSection" },
        { "title", 42 }, // a number where a string is expected
        { "count", "12" }, // a string where an integer is expected
        { "flag", "yes" },
        { "score", Value::Array {}.build() },
        { "blob", "text" },
        { "date", 3.0 },
        { "author", "Ana" }, // a string where a record is expected
        { "contributors",
            Value::Array { "x", 1, Value::Dictionary { { "name", "no class" } }.build() }.build() },
        { "child", Value::Dictionary { { "title", "no class" } }.build() },
    }
                                          .build());
    ErrorPtr error;
    const auto read = KeyedUnarchiver::unarchive<TestSection>(data, kAllowed, &error);
    ASSERT_TRUE(read) << (error ? error->description().toStdString() : "");
    EXPECT_TRUE(read->title.isNull());
    EXPECT_EQ(read->count, 0);
    EXPECT_FALSE(read->flag);
    EXPECT_EQ(read->score, 0.0);
    EXPECT_TRUE(read->blob.isEmpty());
    EXPECT_EQ(read->date, Date());
    EXPECT_FALSE(read->author);
    // None of the three elements is a record, and each is dropped rather than kept as a null
    // entry.
    EXPECT_TRUE(read->contributors.empty());
    EXPECT_FALSE(read->child);
}

TEST_F(KeyedArchiverTest, HostileArchivesGiveAnErrorAndNoObject)
{
    Value deep = Value::Dictionary { { "$class", "TSTestSection" } }.build();
    // Wraps from the inside out. One innermost record plus kMaxDepth + 5 wrappers makes kMaxDepth
    // + 6 nested records, which is past the limit whether or not the root is counted.
    for (int i = 0; i < KeyedArchiver::kMaxDepth + 5; ++i)
        deep = Value::Dictionary { { "$class", "TSTestSection" }, { "child", deep } }.build();
    const QByteArray good = KeyedArchiver::archivedData(*fullSection());
    // A record's date written as another double than a writer would: the bytes of 12345 seconds
    // since 2001 are put in its place.
    const auto withDateBytes = [](double seconds) {
        // Builds a date as a binary property list stores it: the marker byte 0x33, then the eight
        // bytes of the double, most significant first whatever the host's byte order.
        const auto bigEndian = [](double d) {
            std::uint64_t raw = 0;
            std::memcpy(&raw, &d, sizeof raw);
            QByteArray bytes(1, char(0x33));
            for (int shift = 56; shift >= 0; shift -= 8)
                bytes += char((raw >> shift) & 0xFF);
            return bytes;
        };
        QByteArray data = archiveOf(Value::Dictionary {
            { "$class", "TSTestSection" }, { "date", Date::fromTimeIntervalSinceReferenceDate(12345) } }
                                        .build());
        // Marker and double make nine bytes, replaced by nine others, so the offsets stored later
        // in the file still hold. If the pattern is not found the result is empty.
        const qsizetype at = data.indexOf(bigEndian(12345));
        return at < 0 ? QByteArray() : data.replace(at, 9, bigEndian(seconds));
    };
    // Guards the date cases below. An empty result from withDateBytes would also be refused, so
    // without this check they could pass without a bad date ever being read.
    ASSERT_TRUE(KeyedUnarchiver::unarchiveObject(withDateBytes(-1000.5), kAllowed))
        << "a date in the span reads";

    struct Case {
        const char* name;
        QByteArray data;
    };
    // The cases fail at different stages: parsing the bytes, checking the envelope, finding the
    // class, limiting the depth, and the record's own verdict. In "record rejects its fields" it
    // is the child that refuses, and that must fail the root instead of leaving a null child.
    const Case cases[] = {
        { "empty", QByteArray() },
        { "garbage", QByteArray("this is not an archive at all") },
        { "binary plist header only", QByteArray("bplist00") },
        { "unknown class", archiveOf(Value::Dictionary { { "$class", "NSEvilThing" } }.build()) },
        { "unknown nested class",
            archiveOf(Value::Dictionary { { "$class", "TSTestSection" },
                { "author", Value::Dictionary { { "$class", QString(5000, 'X') } }.build() } }
                          .build()) },
        { "class name not a string", archiveOf(Value::Dictionary { { "$class", 5 } }.build()) },
        { "root not a record", archiveOf(Value("just a string")) },
        { "another archiver",
            archiveOf(Value::Dictionary { { "$class", "TSTestSection" } }.build(), "Other") },
        { "newer version",
            PropertyList::write(Value::Dictionary { { "$archiver", KeyedArchiver::kArchiverName },
                                    { "$version", 99 }, { "$top", Value::Dictionary {}.build() } }
                                    .build(),
                PropertyList::Format::Binary) },
        { "nested too deeply", archiveOf(deep) },
        { "record rejects its fields",
            archiveOf(Value::Dictionary { { "$class", "TSTestSection" },
                { "child", Value::Dictionary { { "$class", "TSTestSection" }, { "reject", true } }.build() } }
                          .build()) },
        { "truncated", good.left(good.size() / 2) },
        { "a date that is not a number", withDateBytes(std::numeric_limits<double>::quiet_NaN()) },
        { "a date past 2069", withDateBytes(1e12) },
        { "xml plist that is no archive",
            PropertyList::write(Value::Array { 1 }.build(), PropertyList::Format::XML) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorPtr error;
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObject(c.data, kAllowed, &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), NSCocoaErrorDomain) << c.name;
        // The class name of 5000 characters above must not reach the message in full.
        EXPECT_LE(error->userInfo()[NSDebugDescriptionErrorKey].toString().size(), 200) << c.name;
    }

    // Every truncation and every flipped byte: never a crash, and no object means an error.
    for (qsizetype n = 0; n < good.size(); ++n) {
        ErrorPtr error;
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObject(good.left(n), kAllowed, &error)) << n;
        EXPECT_TRUE(error) << n;
    }
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray damaged = good;
        // XOR with a nonzero value always changes the byte: the leading 'b', 0x62, becomes 0x38,
        // which breaks the header.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        ErrorPtr error;
        const auto object = KeyedUnarchiver::unarchiveObject(damaged, kAllowed, &error);
        // A changed byte inside a string or number may still leave a readable archive, so either
        // outcome is accepted. What is ruled out is an object together with an error, or neither.
        EXPECT_NE(object == nullptr, error == nullptr) << i;
    }
}

TEST_F(KeyedArchiverTest, CyclesAndUnarchivableValuesFailTheArchive)
{
    auto a = std::make_shared<TestSection>();
    auto b = std::make_shared<TestSection>();
    a->child = b;
    b->child = a; // a cycle through b
    ErrorPtr error;
    EXPECT_TRUE(KeyedArchiver::archivedData(*a, &error).isEmpty());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->matches(NSCocoaErrorDomain, NSCoderInvalidValueError));
    // Breaks the cycle for the checks that follow, and also lets the two sections be freed, as
    // each held a shared_ptr to the other.
    b->child.reset();

    // A null single field is accepted, as the sections without a child show, but a null element in
    // an array fails the archive.
    a->contributors.push_back(nullptr);
    EXPECT_TRUE(KeyedArchiver::archivedData(*a, &error).isEmpty());
    a->contributors.clear();

    a->info = Value::Array { Value::null() }.build(); // null has no property-list form
    EXPECT_TRUE(KeyedArchiver::archivedData(*a, &error).isEmpty());
    EXPECT_TRUE(error);
    a->info = Value();

    Unregistered unregistered;
    EXPECT_TRUE(KeyedArchiver::archivedData(unregistered, &error).isEmpty());
    EXPECT_TRUE(error);

    QTemporaryDir dir;
    EXPECT_FALSE(KeyedArchiver::archiveRootObject(unregistered, dir.path() + "/x", &error));
    // A failed archive must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(dir.path() + "/x"));
    // With its bad fields undone the same section archives again, so those fields caused the
    // failures. The error still holds the previous failure at this point, and success has to clear
    // it.
    EXPECT_FALSE(KeyedArchiver::archivedData(*a, &error).isEmpty());
    EXPECT_FALSE(error);
}

TEST_F(KeyedArchiverTest, SelfReferencingBinaryPlistDoesNotRecurseForever)
{
    // An array whose only element is itself, through the object table's references.
    QByteArray data("bplist00");
    // The length must be given, as the second byte is zero and would otherwise end the string.
    data += QByteArray("\xA1\x00", 2); // object 0 at offset 8: an array of one, referring to object 0
    data += QByteArray("\x08", 1); // the offset table, at offset 10
    // The count, top object and table offset are eight-byte big-endian numbers, so their small
    // values go in the last byte of each, at 15, 23 and 31. The offset 10 is the 8 header bytes
    // plus the 2 of the array.
    QByteArray trailer(32, '\0');
    trailer[6] = 1; // offset size
    trailer[7] = 1; // reference size
    trailer[15] = 1; // one object
    trailer[23] = 0; // the top object
    trailer[31] = 10; // where the offset table starts
    data += trailer;
    ErrorPtr error;
    // What matters most is that the call returns: following object 0 into itself without a check
    // would recurse until the stack ran out.
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObject(data, kAllowed, &error));
    EXPECT_TRUE(error);
}
