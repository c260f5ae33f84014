#include "DemoConfigFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

QByteArray readResource(const DemoContext& context, const QString& name)
{
    QFile file(QDir(context.resourcesFolder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* kTemplate = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<style>body{font-family:serif;margin:2em;line-height:1.5;color:#222}h1{font-size:1.6em}</style>
</head><body><!-- content --></body></html>
)";

} // namespace

QByteArray DemoConfigFiles::contentGuide(const DemoContext& context)
{
    QJsonArray sections;
    for (const DemoSection& section : context.content->sections())
        if (!section.identifier.endsWith(QLatin1String("/coverstories")))
            sections.append(context.items->section(section));
    const QJsonObject shipped
        = QJsonDocument::fromJson(readResource(context, QStringLiteral("contentGuide.json"))).object();
    QJsonObject guide {
        { QStringLiteral("version"), 8 },
        { QStringLiteral("sections"),
            QJsonArray { QJsonObject { { QStringLiteral("groupid"), QStringLiteral("demo") },
                { QStringLiteral("title"), QStringLiteral("Sections") },
                { QStringLiteral("showInline"), true }, { QStringLiteral("sections"), sections } } } },
    };
    if (shipped.contains(QLatin1String("editions")))
        guide.insert(QStringLiteral("editions"), shipped.value(QLatin1String("editions")));
    return QJsonDocument(guide).toJson(QJsonDocument::Compact);
}

QByteArray DemoConfigFiles::articleTemplate()
{
    return QByteArray(kTemplate);
}

QByteArray DemoConfigFiles::articleStyleSheet(const QString& name)
{
    const char* size = name.contains(QLatin1String("xlarge")) ? "22px"
        : name.contains(QLatin1String("large"))               ? "19px"
                                                              : "16px";
    return QByteArray("body{font-family:serif;line-height:1.5;color:#222;font-size:") + size + "}\n";
}

std::optional<std::pair<QByteArray, QByteArray>> DemoConfigFiles::file(
    const DemoContext& context, const QString& name)
{
    static const QByteArray json = "application/json";
    if (name == QLatin1String("contentGuide.json"))
        return std::pair { contentGuide(context), json };
    if (name == QLatin1String("hints.json"))
        return std::pair { QByteArray(R"({"hints":[]})"), json };
    if (name == QLatin1String("feedTemplate.html"))
        return std::pair { articleTemplate(), QByteArray("text/html; charset=utf-8") };
    for (const char* shipped :
        { "config.json", "services.json", "dynamicStrings.json", "popularSearches.json" })
        if (name == QLatin1String(shipped)) {
            const QByteArray bytes = readResource(context, name);
            if (bytes.isEmpty())
                return std::nullopt;
            return std::pair { bytes, json };
        }
    return std::nullopt;
}
