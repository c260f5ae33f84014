#pragma once

// Section dictionaries as the service sends them.
namespace modeltest::fixtures {

// A magazine that uses every key the section reads, plus keys it does not model.
inline constexpr const char* kMagazine = R"json({
  "remoteid": "auth/tessary/magazine%2F42",
  "campaignTarget": "spring",
  "sectionTitle": "Garden Notes",
  "title": "Garden",
  "titleSuffix": "by Ana",
  "description": "Plants and soil",
  "ecommerceCheckoutURL": "https://shop.example/cart",
  "image": { "largeURL": "https://cdn.example/g-1024.jpg", "smallURL": "https://cdn.example/g-240.jpg",
             "original_width": 1024, "original_height": 768, "original_hints": "light,focus-10-20" },
  "private": false,
  "service": "tessary",
  "unreadRemoteid": "tessary/unread%2F42",
  "unreadCount": 3,
  "feedFetchingDisabled": false,
  "enumerated": true,
  "partnerId": "partner-7",
  "magazineTarget": "mag-target-42",
  "magazineIsDefault": true,
  "magazineCoverItemId": "item-9",
  "feedType": "magazine",
  "canAddToTessary": false,
  "sponsored": true,
  "sponsoredCampaign": "greens",
  "magazineMetricStrings": ["12 articles", "3 followers"],
  "magazineCanChangeVisibility": false,
  "magazineVisibility": "private",
  "magazineCategory": "home",
  "magazineContributors": [
    { "remoteid": "tessary/user%2F5", "title": "Bo", "type": "author", "linkType": "contributor",
      "userid": "5", "authorUsername": "bo" },
    "not a dictionary",
    { "remoteid": "tessary/user%2F6", "title": "Cy", "type": "author", "linkType": "contributor",
      "userid": "6" }
  ],
  "magazineContributorCount": 2,
  "franchiseMagazines": [ { "remoteid": "tessary/magazine%2F43", "title": "Seeds", "feedType": "magazine" } ],
  "nudge": true,
  "canShare": true,
  "requireAccount": "twitter",
  "excludeAccount": "facebook",
  "brick": { "imageURL": "https://cdn.example/brick.png", "hiResImageURL": "https://cdn.example/brick@2x.png" },
  "socialId": "social-42",
  "notTimeOrdered": true,
  "generateCover": true,
  "coverFetchRate": 4,
  "experimentHints": "default-7",
  "noContentDisplayStyle": "plain",
  "prefersHighDensityLayouts": true,
  "userid": "123",
  "authorUsername": "ana",
  "authorDisplayName": "Ana Lima",
  "authorURL": "https://example/ana",
  "authorDescription": "Gardener",
  "authorRemoteid": "tessary/user%2F123",
  "isFollowingAuthor": true,
  "authorImage": { "thumbnailURL": "https://cdn.example/ana-100.jpg" },
  "groupid": "gardening",
  "keywords": "plants, soil",
  "tileImage": { "mediumURL": "https://cdn.example/tile-500.jpg" }
})json";

// A plain news source.
inline constexpr const char* kSource = R"json({
  "remoteid": 12345,
  "title": "World",
  "description": "News from everywhere",
  "service": "rss",
  "imageURL": "https://cdn.example/world.png",
  "pageKey": "page-1",
  "items": [ { "remoteid": "child", "title": "Child" } ]
})json";

} // namespace modeltest::fixtures
