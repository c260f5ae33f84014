/*
 * Builds the feed's JSON by plain concatenation, with no escaping, so every piece of text put into
 * it must already be valid inside a JSON string. Each makeFeed call starts its own generator from
 * a fixed seed, and both the words and the numbers draw from it. Adding or removing one draw
 * therefore shifts the values that follow it in the feed. No state survives a call.
 */
#pragma once

// A feed page as the service sends it, for the benchmarks that read feeds: `itemCount` stories with the
// keys the item record reads, an author with an avatar, an image, section links, and for every third
// story the status update that shared it and a few likes. The same count gives the same bytes.

#include <QtCore/QByteArray>

#include <iterator>
#include <random>

namespace benchfeed {

// n words of a feed's text, some beyond ASCII, drawn from rng.
inline QByteArray sentence(std::mt19937& rng, int n)
{
    // None of these words holds a quote or a backslash, which would end or break the JSON strings
    // they are placed in. Keep that true when adding words.
    static const char* const words[] = { "market", "city", "council", "votes", "budget", "garden", "science",
        "climate", "music", "season", "café", "Zürich", "東京", "São", "team", "travel" };
    QByteArray s;
    for (int i = 0; i < n; ++i) {
        // The space goes before every word but the first, so nothing trails; with n at 0 or below
        // the result is empty.
        if (i)
            s += ' ';
        // The draw is unsigned, so the remainder is a valid index: with 16 words, a draw of 35
        // picks index 3, "votes".
        s += words[rng() % std::size(words)];
    }
    return s;
}

inline QByteArray makeFeed(int itemCount)
{
    std::mt19937 rng(11);
    // The namespace has to be spelled out here, because inside its own initialiser plain
    // `sentence` would name this variable.
    const auto sentence = [&](int n) { return benchfeed::sentence(rng, n); };
    QByteArray out = "{\"items\":[\n";
    for (int i = 0; i < itemCount; ++i) {
        // Ids are unique within a feed and tie a story to its URLs, status and likes: the third
        // story is 500002.
        const QByteArray id = QByteArray::number(500000 + i);
        const QByteArray user = QByteArray::number(int(rng() % 90000));
        if (i)
            out += ",\n";
        // The story's object stays open at the end of this expression so that referredByItems can
        // still be added. The date sum is an int, which holds for up to about eleven million
        // stories.
        out += "{\"type\":\"post\",\"id\":\"" + id
            + "\",\"hashCode\":" + QByteArray::number(int(rng() % 1000000)) + ",\"title\":\"" + sentence(8)
            + "\",\"excerptText\":\"" + sentence(40)
            + "\",\"service\":\"tessary\",\"contentService\":\"rss\",\"sourceURL\":\"https://"
              "www.news.example/a/"
            + id
            + ".html\",\"hostDisplayName\":\"News "
              "Example\",\"sourceMagazineURL\":\"https://mag.example/m?url="
            + id + "\",\"feedTitle\":\"Top\",\"partnerID\":\"p-3\",\"dateCreated\":"
            + QByteArray::number(1734400000 + i * 37)
            + ",\"expiresDate\":" + QByteArray::number(1734900000 + i) + ",\"userid\":\"" + user
            + "\",\"authorUsername\":\"user" + user + "\",\"authorDisplayName\":\"" + sentence(2)
            + "\",\"authorURL\":\"https://news.example/u/" + user
            + "\",\"authorImage\":{\"smallURL\":\"https://cdn.example/a/" + user
            + ".jpg\",\"original_width\":120,\"original_height\":120},"
              "\"image\":{\"largeURL\":\"https://cdn.example/i/"
            + id + "-1024.jpg\",\"mediumURL\":\"https://cdn.example/i/" + id
            + "-500.jpg\",\"original_width\":1024,\"original_height\":768,\"original_hints\":\"light,focus-"
              "300-200\"},"
              "\"location\":{\"name\":\"Lisbon\",\"lat\":38.7,\"lon\":-9.1},"
              "\"sectionLinks\":[{\"type\":\"magazine\",\"remoteid\":\"mag/"
            + QByteArray::number(int(rng() % 300)) + "\",\"title\":\"" + sentence(2)
            + "\"},{\"type\":\"author\",\"remoteid\":\"tessary/user%2F" + user
            + "\"}],\"canRead\":true,\"canShareLink\":true,\"isRead\":" + (i % 3 ? "false" : "true")
            + ",\"likeCount\":" + QByteArray::number(int(rng() % 1000)) + ",\"commentCount\":"
            + QByteArray::number(int(rng() % 50)) + ",\"shareCount\":" + QByteArray::number(int(rng() % 90))
            + ",\"prominence\":0.6,\"reason\":{\"text\":\"Because you follow " + sentence(1)
            + "\"},\"algorithm\":\"fresh\",\"articleCategory\":\"news\",\"meteringEnabled\":false";
        // Stories 0, 3, 6 and so on, the same ones that are marked read above; five stories give
        // two such lists.
        if (i % 3 == 0) {
            out += ",\"referredByItems\":[{\"type\":\"status\",\"id\":\"st" + id + "\",\"text\":\""
                + sentence(12) + "\",\"service\":\"tessary\",\"userid\":\""
                + QByteArray::number(int(rng() % 90000)) + "\",\"authorDisplayName\":\"" + sentence(2)
                + "\",\"dateCreated\":1734400000}";
            // Each like can start with a comma because the status entry always precedes it.
            for (int k = 0; k < 3; ++k)
                out += ",{\"type\":\"like\",\"id\":\"l" + id + "-" + QByteArray::number(k)
                    + "\",\"service\":\"tessary\",\"userid\":\"" + QByteArray::number(int(rng() % 90000))
                    + "\"}";
            out += "]";
        }
        out += "}";
    }
    // With no stories the array holds only line breaks, which is still valid JSON.
    out += "\n]}";
    return out;
}

} // namespace benchfeed
