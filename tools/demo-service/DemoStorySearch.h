#pragma once

#include "DemoContent.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <vector>

// The reader's "Stories about …" feeds ("flipsearch/article/<query>"): the shipped stories whose
// title or text holds the query, each once, in the order of the sections.
class DemoStorySearch {
public:
    // The query a feed identifier asks for (decoded as the request's query decodes it), or a null
    // string when the feed is no story search.
    static QString queryOfFeed(const QString& asked);
    // The identifier as the reader spells it: the query percent-encoded after the prefix.
    static QString feedIdentifier(const QString& query);
    // The section the feed shows, titled with the query.
    static QJsonObject section(const QString& query);
    static std::vector<QJsonObject> matches(
        const DemoContent& content, const QString& query, qsizetype limit);
};
