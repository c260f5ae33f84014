/*
 * These checks build remote images from small JSON dictionaries and follow them from parsing to
 * the values callers use. One group covers URLs: which key supplies each size, which size answers
 * a request, and how the largest URL becomes the identity behind equality and hashing. Another
 * covers hint strings, which turn into flags, focal points, rectangles and colours measured
 * against the original size. The last ones cover writing back to a dictionary, creation through
 * the general image reference, and the link between an image and its item. Where warnings or
 * assertions are expected, a log object must exist before the calls that raise them.
 */
#include "ItemTestSupport.h"

#include "foundation/StringFormatting.h"
#include "model/TSFullBleedTextRects.h"
#include "support/ExpectAssertions.h"

#include <cmath>

using modeltest::json;

namespace {

using RemoteImageTest = itemtest::ItemTest;

// Gives null when the dictionary holds no usable URL, so a caller has to check the pointer before
// it reads anything from the image.
std::shared_ptr<TSRemoteImage> image(const char* text)
{
    return TSRemoteImage::remoteImageFromDictionary(json(text));
}

TEST_F(RemoteImageTest, ReadsURLsWithTheirFallbacksAndNeedsOne)
{
    auto fromFallback = image(R"({"imageSmallURL": "https://c/s.jpg"})");
    ASSERT_TRUE(fromFallback);
    EXPECT_EQ(fromFallback->smallURLString(), "https://c/s.jpg");

    // An empty primary key counts as absent, so the second key is used. A JSON null likewise
    // leaves the large URL as a null string rather than an empty one.
    auto emptyPrimary = image(R"({"smallURL": "", "imageSmallURL": "https://c/s2.jpg", "largeURL": null})");
    ASSERT_TRUE(emptyPrimary);
    EXPECT_EQ(emptyPrimary->smallURLString(), "https://c/s2.jpg");
    EXPECT_TRUE(emptyPrimary->largeURLString().isNull());

    // A width does not make an image: with one URL empty and the other null, nothing can be loaded
    // and the result is null.
    EXPECT_FALSE(image(R"({"original_width": 10, "largeURL": "", "thumbnailURL": null})"));
    EXPECT_FALSE(TSRemoteImage::remoteImageFromDictionary(platform::Value()));
    EXPECT_FALSE(TSRemoteImage::remoteImageIconForURLString(QString()));
    EXPECT_EQ(
        TSRemoteImage::remoteAvatarImageForURLString(QStringLiteral("https://c/a"))->cacheHint(), "avatar");
    EXPECT_EQ(
        TSRemoteImage::remoteImageIconForURLString(QStringLiteral("https://c/a"))->cacheHint(), "default");
}

TEST_F(RemoteImageTest, ChoosesTheURLForAWantedSize)
{
    // The rule behind the table: take the smallest available size that is at least the wanted one,
    // or else the largest available. The sizes are 100, 240, 500 and 1024. With all four present,
    // 240 matches exactly, while 241 moves up to 500. With a small URL alone, a request for 2000
    // falls back to 240.
    struct Case {
        const char* dictionary;
        std::uint32_t wanted;
        std::uint32_t chosen;
    };
    const Case cases[] = {
        { R"({"mediumURL": "m", "thumbnailURL": "t"})", 600, 500 },
        { R"({"largeURL": "l", "mediumURL": "m"})", 50, 500 },
        { R"({"thumbnailURL": "t"})", 300, 100 },
        { R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})", 501, 1024 },
        { R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})", 500, 500 },
        { R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})", 241, 500 },
        { R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})", 240, 240 },
        { R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})", 100, 100 },
        { R"({"largeURL": "l", "thumbnailURL": "t"})", 200, 1024 },
        { R"({"smallURL": "s"})", 2000, 240 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dictionary);
        auto remote = image(c.dictionary);
        ASSERT_TRUE(remote) << c.dictionary;
        EXPECT_EQ(remote->bestAvailableURLImageSizeForImageSize(c.wanted), c.chosen)
            << c.dictionary << " " << c.wanted;
        // The string lookup has to agree with the size lookup, otherwise a caller could label a
        // downloaded picture with the wrong size.
        EXPECT_EQ(
            remote->bestAvailableURLStringForImageSize(c.wanted), remote->urlStringForImageSize(c.chosen));
    }
    auto all = image(R"({"largeURL": "l", "mediumURL": "m", "smallURL": "s", "thumbnailURL": "t"})");
    // 333 is not one of the four sizes. This exact lookup then gives the large URL, without
    // searching for the nearest size as the "best available" calls do.
    EXPECT_EQ(all->urlStringForImageSize(333), "l");
    EXPECT_EQ(all->largestAvailableURLImageSize(), 1024u);
    EXPECT_EQ(all->imageURL().absoluteString(), "s");
}

TEST_F(RemoteImageTest, AnImageWithoutURLsWarnsAndGivesNoURL)
{
    // The log has to be in place before the first call on the empty image, because the counts
    // below include what those calls report.
    testsupport::ExpectAssertions log(2);
    auto empty = TSRemoteImage::remoteImage();
    // With no URL at all the size still comes back as 100, the smallest one. A size is therefore
    // no proof that a URL exists; the string has to be checked for null.
    EXPECT_EQ(empty->bestAvailableURLImageSizeForImageSize(500), 100u);
    EXPECT_TRUE(empty->bestAvailableURLStringForImageSize(500).isNull());
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("No URL available for")), 2);
    EXPECT_TRUE(empty->uniqueIdentifier().isNull());
    EXPECT_EQ(log.assertions(), 1);
    // Both identifiers are null here, yet two separate images without URLs are not equal. Equality
    // holds for the same object, so unknown pictures are not merged into one.
    EXPECT_FALSE(empty->isEqual(*TSRemoteImage::remoteImage()));
    EXPECT_TRUE(empty->isEqual(*empty));
}

// An empty large URL is no URL: the choice, the largest URL and the identifier all skip it.
TEST_F(RemoteImageTest, AnEmptyLargeURLIsNoLargeURL)
{
    auto remote = image(R"({"largeURL": "", "mediumURL": "https://c/m.jpg"})");
    ASSERT_TRUE(remote);
    EXPECT_TRUE(remote->largeURLString().isNull());
    // 1024 would pick the large URL if the empty string counted as present; skipping it leaves 500
    // as the largest choice.
    EXPECT_EQ(remote->bestAvailableURLImageSizeForImageSize(1024), 500u);
    EXPECT_EQ(remote->bestAvailableURLStringForImageSize(1024), "https://c/m.jpg");
    EXPECT_EQ(remote->largestAvailableURLImageSize(), 500u);
    EXPECT_EQ(remote->uniqueIdentifier(),
        TSRemoteImage::uniqueIdentifierForURLString(QStringLiteral("https://c/m.jpg")));
    EXPECT_FALSE(remote->dictionaryValue().contains(QStringLiteral("largeURL")));

    // Set in code, an empty string is not taken as present either.
    auto coded = TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://c/m.jpg"));
    // QString("") is empty but not null, so a test for null alone would take it for a real URL.
    coded->setLargeURLString(QString(""));
    EXPECT_EQ(coded->bestAvailableURLImageSizeForImageSize(1024), 500u);
}

TEST_F(RemoteImageTest, IdentityFollowsTheLargestURL)
{
    // The first two images share the large URL and differ in the smaller ones; the third holds the
    // same address as its medium URL. All three are one picture, because the address of the
    // largest URL decides and the size it is listed under does not.
    auto a = image(R"({"largeURL": "https://c/x.jpg", "smallURL": "https://c/a.jpg"})");
    auto b = image(R"({"largeURL": "https://c/x.jpg", "thumbnailURL": "https://c/b.jpg"})");
    auto c = image(R"({"mediumURL": "https://c/x.jpg"})");
    auto d = image(R"({"largeURL": "https://c/y.jpg"})");
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_TRUE(a->isEqual(*c));
    // Equal images need equal hashes, or a hash container would store the same picture twice.
    EXPECT_EQ(a->hash(), c->hash());
    EXPECT_FALSE(a->isEqual(*d));
    EXPECT_EQ(a->uniqueIdentifier(),
        TSRemoteImage::uniqueIdentifierForURLString(QStringLiteral("https://c/x.jpg")));
    // This is the SHA-1 digest of "abc": 20 bytes written as two lower-case hex digits each, hence
    // the length of 40 checked below.
    EXPECT_EQ(TSRemoteImage::uniqueIdentifierForURLString(QStringLiteral("abc")),
        "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(a->uniqueIdentifier().size(), 40);
    EXPECT_EQ(a->uniqueIdentifier(), a->uniqueIdentifier().toLower());

    auto record = std::make_shared<TSRemoteImage::AddressBookRecord>();
    record->recordID = 12;
    // A record number without picture data gives no image; once the bytes are set, the same record
    // does.
    EXPECT_FALSE(TSRemoteImage::remoteImageForAddressBookRecord(record));
    record->imageData = QByteArray("png");
    auto contact = TSRemoteImage::remoteImageForAddressBookRecord(record);
    ASSERT_TRUE(contact);
    // A contact picture has no URL to hash, so its identifier is made from the record number as
    // decimal text, "12".
    EXPECT_EQ(contact->uniqueIdentifier(), hashSHA1(QStringLiteral("12")));
    EXPECT_TRUE(
        TSRemoteImage::isDeviceImageURL(platform::URL(QStringLiteral("assets-library://asset/1.JPG"))));
    EXPECT_FALSE(TSRemoteImage::isDeviceImageURL(platform::URL(QStringLiteral("https://c/1.jpg"))));
}

TEST_F(RemoteImageTest, HintsGiveFlagsFocalPointFacesAndColour)
{
    auto focus = image(R"({"largeURL": "l", "original_width": 200, "original_height": 100,
                           "original_hints": "graphic,focus-50-25"})");
    EXPECT_TRUE(focus->isGraphic());
    EXPECT_FALSE(focus->isLight());
    EXPECT_TRUE(focus->hasFocalPoint());
    // Focus hints are in pixels of the original picture, and the focal point is a fraction of it:
    // 50 / 200 and 25 / 100 both give 0.25.
    EXPECT_FLOAT_EQ(focus->focalPoint().x, 0.25f);
    EXPECT_FLOAT_EQ(focus->focalPoint().y, 0.25f);
    EXPECT_FLOAT_EQ(focus->aspectRatio(), 2.0f);

    auto face = image(R"({"largeURL": "l", "original_width": 100, "original_height": 100,
                          "original_hints": "light,nocrop,still,face-40-40-20,face-7-9-5"})");
    EXPECT_TRUE(face->isLight());
    EXPECT_TRUE(face->avoidCrop());
    EXPECT_TRUE(face->isStill());
    const auto rects = face->faceRects();
    ASSERT_EQ(rects.size(), 2u);
    // A face hint gives the centre and the side of a square. For 40-40-20 the origin is 40 - 10 =
    // 30 on both axes. For 7-9-5 half the side is 2.5, and the origin 4.5, 6.5 becomes 4, 6.
    EXPECT_EQ(rects[0], (platform::Rect { { 30, 30 }, { 20, 20 } }));
    EXPECT_EQ(rects[1], (platform::Rect { { 4, 6 }, { 5, 5 } }));
    // The focal point is the centre of the first, larger face, 40 / 100, and not an average over
    // both faces.
    EXPECT_FLOAT_EQ(face->focalPoint().x, 0.4f);
    EXPECT_FLOAT_EQ(face->focalPoint().y, 0.4f);

    // New hints are taken at once; the focal point follows them.
    face->setHints(QStringLiteral("focus-10-90"));
    EXPECT_FALSE(face->isLight());
    // A point named by a focus hint does not count as computed, although this image had face hints
    // before.
    EXPECT_FALSE(face->hasComputedFocalPoint());
    EXPECT_FLOAT_EQ(face->focalPoint().y, 0.9f);
    face->setHints(QStringLiteral("still"));
    EXPECT_FALSE(face->hasFocalPoint());
    // With neither a focus nor a face hint left, callers still get a usable point, the centre;
    // hasFocalPoint tells it from a real one.
    EXPECT_EQ(face->focalPoint(), (platform::Point { 0.5f, 0.5f }));

    auto red = image(R"({"largeURL": "l", "original_hints": "rgb-255-0-0"})");
    EXPECT_EQ(red->primaryColor(), platform::Color::rgb(1, 0, 0, 1));
    // A colour hint without numbers gives opaque black instead of no colour, and when several are
    // present the last one wins.
    auto black = image(R"({"largeURL": "l", "original_hints": "light,rgb"})");
    EXPECT_EQ(black->primaryColor(), platform::Color::rgb(0, 0, 0, 1));
    auto last = image(R"({"largeURL": "l", "original_hints": "rgb-0-0-255,rgb-0-255-0"})");
    EXPECT_EQ(last->primaryColor(), platform::Color::rgb(0, 1, 0, 1));

    auto features = image(R"({"largeURL": "l", "original_features": "feat-1-2,feat-30-40,feat-x-1"})");
    // The third hint has a letter where a number belongs, so it is dropped and the two around it
    // are unaffected.
    ASSERT_EQ(features->featurePoints().size(), 2u);
    EXPECT_EQ(features->featurePoints()[1], (platform::Point { 30, 40 }));
    // The points were already read above, so this new text arrives too late to change them. Hints
    // set through setHints behave differently and take effect at once.
    features->setFeatureHints(QStringLiteral("feat-5-5"));
    EXPECT_EQ(features->featurePoints().size(), 2u) << "points are kept once parsed";
}

TEST_F(RemoteImageTest, FullBleedTextRectsAreKeptForTheOriginalSize)
{
    // A subject in the middle of a 100×100 picture leaves the corners free.
    auto picture = image(R"({"largeURL": "l", "original_width": 100, "original_height": 100,
        "original_features": "feat-40-40,feat-60-40,feat-60-60,feat-40-60,feat-40-40"})");
    const auto rects = picture->fullBleedTextRects();
    // The frame is the original size placed at the origin, so the kept rectangles are in the same
    // pixel coordinates as the feature points.
    EXPECT_EQ(rects,
        TSFullBleedTextRects::textRectsForFrame(
            picture->featurePoints(), platform::Rect { 0, 0, 100, 100 }, 0));
    // The result has to be non-empty first, or the empty result after the setter would prove
    // nothing.
    ASSERT_FALSE(rects.empty());
    picture->setFullBleedTextRects({});
    EXPECT_TRUE(picture->fullBleedTextRects().empty()) << "the setter replaces the kept result";
}

// Without an original size a focus or face cannot be placed: no focal point, never NaN.
TEST_F(RemoteImageTest, AnUnknownOriginalSizeGivesNoFocalPoint)
{
    // The cases lack both sides, the height and the width. Dividing by a missing side taken as
    // zero would give infinity for 50 / 0 and NaN for 0 / 0, which is why the last case uses
    // focus-0-0.
    for (const char* text : { R"({"largeURL": "l", "original_hints": "focus-50-25"})",
             R"({"largeURL": "l", "original_width": 100, "original_hints": "face-40-40-20"})",
             R"({"largeURL": "l", "original_height": 100, "original_hints": "focus-0-0"})" }) {
        auto remote = image(text);
        EXPECT_FALSE(remote->hasFocalPoint()) << text;
        const platform::Point point = remote->focalPoint();
        EXPECT_FALSE(std::isnan(point.x) || std::isnan(point.y)) << text;
        EXPECT_EQ(point, (platform::Point { 0.5f, 0.5f })) << text;
        EXPECT_FLOAT_EQ(remote->aspectRatio(), 1.0f);
    }
}

TEST_F(RemoteImageTest, WrittenFormReadsBackWithoutAttribution)
{
    auto remote = image(R"({"imageLargeURL": "https://c/l.jpg", "mediumURL": "https://c/m.jpg",
        "original_width": 640, "original_height": 480, "original_hints": "light,focus-1-2",
        "original_features": "feat-1-1", "attribution": "Photo: Ana"})");
    EXPECT_EQ(remote->attributionText(), "Photo: Ana");
    const platform::Value written = remote->dictionaryValue();
    // The large URL came in under its alternative key and goes out under the main one. The
    // attribution is left out of the written form.
    EXPECT_EQ(written, json(R"({"mediumURL": "https://c/m.jpg", "largeURL": "https://c/l.jpg",
        "original_width": 640, "original_height": 480, "original_hints": "light,focus-1-2",
        "original_features": "feat-1-1"})"));
    auto back = TSRemoteImage::remoteImageFromDictionary(written);
    EXPECT_TRUE(back->isEqual(*remote));
    EXPECT_EQ(back->width(), 640u);
    EXPECT_EQ(back->hints(), remote->hints());
    EXPECT_TRUE(back->attributionText().isNull());

    // An attribution that is not a non-empty string leaves the one held.
    remote->updateWithDictionary(json(R"({"attribution": ""})"));
    EXPECT_EQ(remote->attributionText(), "Photo: Ana");
}

TEST_F(RemoteImageTest, InstalledAsTheModelsImageReference)
{
    const auto reference
        = TSImageReference::remoteImageFromDictionary(json(R"({"largeURL": "https://c/l.jpg"})"));
    // The factories are called on the general reference type, so the cast is what proves that the
    // object made is a remote image.
    EXPECT_TRUE(std::dynamic_pointer_cast<TSRemoteImage>(reference));
    auto author = TSAuthor::authorFromDictionary(
        json(R"({"userid": "9", "authorImage": {"smallURL": "https://c/a.jpg"}})"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSRemoteImage>(author->image()));
    EXPECT_EQ(std::dynamic_pointer_cast<TSRemoteImage>(
                  TSImageReference::remoteImageWithCacheHint(QStringLiteral("brick")))
                  ->cacheHint(),
        "brick");
}

// The owner rule: an image points at the item that holds it, and a mismatch is reported, not fatal.
TEST_F(RemoteImageTest, OwnedImagesPointAtTheirItem)
{
    testsupport::ExpectAssertions log(1);
    auto picture = std::make_shared<itemtest::Picture>();
    auto first = TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://c/1.jpg"));
    auto second = TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://c/2.jpg"));
    picture->setImage(first);
    EXPECT_EQ(first->item(), picture);
    // Replacing an image has to clear the old one's link to the item as well as set the new one,
    // otherwise the first image would still name an item that no longer holds it.
    picture->setImage(second);
    EXPECT_FALSE(first->item());
    EXPECT_EQ(second->item(), picture);
    EXPECT_EQ(log.assertions(), 0);

    auto other = std::make_shared<itemtest::Picture>();
    // This sets up the mismatch: the picture still holds the second image, but that image now
    // names another item. The next setImage finds the difference while letting the old image go.
    second->setItem(other);
    picture->setImage(first);
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError, QStringLiteral("The image")), 1);
    EXPECT_EQ(second->item(), other) << "an image of another item is left to it";
    // The replacement is carried through despite the reported mismatch.
    EXPECT_EQ(first->item(), picture);
}

} // namespace
