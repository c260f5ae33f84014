#pragma once

#include "DemoContext.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The configuration files of "v1/static/": the settings, services, strings and searches shipped
// in the reader's resources, and a content guide and item page template made from the content.
class DemoConfigFiles {
public:
    // The file's bytes and content type, or none for an unknown name.
    static std::optional<std::pair<QByteArray, QByteArray>> file(
        const DemoContext& context, const QString& name);
    static QByteArray contentGuide(const DemoContext& context);
    // The article template, as the configuration's template address names it on this service.
    static QByteArray articleTemplate(const DemoContext& context);
    // The article style sheets ("feed.css", "feed-large.css", …): type sizes only.
    static QByteArray articleStyleSheet(const QString& name);
};
