#pragma once

// Item dictionaries as the service sends them, under the test item types of ItemTestSupport.h.
namespace itemtest::fixtures {

// A story that uses every key the item record reads.
inline constexpr const char* kStory = R"json({
  "type": "test.story",
  "id": "story-1",
  "hashCode": 4242,
  "title": "Seeds &amp; soil",
  "remoteServiceItemID": 990,
  "service": "tessary",
  "contentService": "rss",
  "nextPageKey": "page-2",
  "sourceURL": "https://www.garden.example/seeds",
  "hostDisplayName": "Garden Weekly",
  "sourceMagazineURL": "https://mag.example/m?url=https%3A%2F%2Fgarden.example&x=1",
  "feedTitle": "Spring",
  "magnetData": { "layout": 3 },
  "article": { "url": "https://garden.example/a b" },
  "partnerID": "partner-7",
  "magazineTarget": "target-1",
  "sponsored": true,
  "sponsoredCampaign": "greens",
  "clickValue": "c-1",
  "impressionValue": "i-1",
  "clickTrackingUrls": ["https://t.example/c"],
  "impressionTrackingUrls": ["https://t.example/i"],
  "dateCreated": 1500000000,
  "expiresDate": 1600000000,
  "userid": "55",
  "authorUsername": "ana",
  "authorDisplayName": "Ana Silva",
  "authorURL": "https://garden.example/ana",
  "authorImage": { "smallURL": "https://cdn.example/ana-240.jpg" },
  "location": { "name": "Lisbon", "lat": 38.72, "lon": -9.14 },
  "sectionLinks": [
    { "type": "magazine", "remoteid": "mag/1", "title": "Greens" },
    { "type": "author", "remoteid": "tessary/user%2F55", "title": "Ana Silva" },
    { "type": "magazine", "remoteid": "mag/1", "title": "Greens" }
  ],
  "additionalUsage": { "slot": "top" },
  "canLike": false,
  "canUnlike": true,
  "canReply": false,
  "canRead": true,
  "canReadURL": true,
  "canUnread": false,
  "canShare": false,
  "canShareLink": false,
  "canDelete": true,
  "canFetchCommentary": false,
  "isRead": true,
  "socialActivityExpiresDate": 1700000000,
  "tessarySocialId": "social-1",
  "likeCount": 12,
  "commentCount": 3,
  "sharedwithCount": 2,
  "shareCount": 4,
  "genericCount": 5,
  "disablePreviewReadLater": true,
  "hideOnCover": true,
  "allowFullscreenImage": true,
  "wantsFullPage": true,
  "prominence": 0.75,
  "fullscreenWebPreview": true,
  "hideTimelineDate": true,
  "disableFullBleed": true,
  "advertiseReferer": false,
  "hideLayoutAuthor": true,
  "license": "CC BY",
  "reason": { "text": "Because you follow Greens", "sectionLinks": [ { "type": "topic", "remoteid": "topic/greens" } ] },
  "visibilityDisplayName": "Public",
  "algorithm": "fresh",
  "ecommerceCheckoutURL": "https://shop.example/cart",
  "itemPrice": "$5",
  "fromSectionIdentifier": "sec-1",
  "topStoryText": "Top",
  "articleCategory": "home",
  "meteringEnabled": true,
  "unknownKey": "kept nowhere"
})json";

// A feed page: a story shared by two status updates (with likes and a comment), a picture, a picture
// without any image address, status updates with and without text, something of an unknown type, and
// a value that is not a dictionary.
inline constexpr const char* kFeed = R"json({ "items": [
  { "type": "test.story", "id": "s1", "title": "First", "sourceURL": "https://garden.example/1",
    "referredByItems": [
      { "type": "test.status", "id": "st1", "text": "look", "service": "tessary", "userid": "1",
        "authorDisplayName": "Bo" },
      { "type": "test.like", "id": "l1", "service": "tessary", "userid": "2" },
      { "type": "test.status", "id": "st2", "text": "nice", "service": "tessary", "userid": "3" },
      { "type": "test.comment", "id": "c1", "text": "agreed", "userid": "4" },
      { "type": "test.sharedwith", "id": "sh1", "userid": "5" },
      null,
      { "type": "nope", "id": "x" }
    ] },
  { "type": "test.picture", "id": "p1", "image": { "largeURL": "https://cdn.example/p1.jpg" } },
  { "type": "test.picture", "id": "p2", "image": { "largeURL": "" } },
  { "type": "test.status", "id": "st3", "text": "hello" },
  { "type": "test.status", "id": "st4", "text": "", "original": { "type": "test.status", "id": "o1", "text": "quoted" } },
  { "type": "test.status", "id": "st5", "text": "" },
  { "type": "Test.Story", "id": "s2" },
  "not an item",
  { "type": "test.like", "id": "l9", "userid": "8" }
] })json";

} // namespace itemtest::fixtures
