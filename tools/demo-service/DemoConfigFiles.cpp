#include "DemoConfigFiles.h"

#include "DemoHints.h"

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

// When the reader's own template is not at hand: the placeholders the reader fills in, plainly set.
const char* kTemplate = R"(<!DOCTYPE html>
<html lang="{language}"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<meta http-equiv="Content-Security-Policy" content="script-src 'none'; object-src 'none'">
<title>{title}</title><link rel="stylesheet" type="text/css" href="{cssURL}">
<style>body{font-family:serif;margin:2em;line-height:1.5;color:#222}h1{font-size:1.6em}</style>
</head><body><h1>{title}</h1><p>{author} {date}</p>{text}</body></html>
)";

} // namespace

QByteArray DemoConfigFiles::contentGuide(const DemoContext& context)
{
    // The guide's featured row holds the editors' picks; the content guide's categories are the
    // topics and the magazines, each opening to its sections.
    QJsonArray featured;
    QJsonArray topics;
    QJsonArray magazines;
    for (const DemoSection& section : context.content->sections()) {
        if (section.identifier.endsWith(QLatin1String("/coverstories")))
            continue;
        const QJsonObject entry = context.items->section(section);
        if (section.identifier.contains(QLatin1String("editorspicks")))
            featured.append(entry);
        (section.magazine ? magazines : topics).append(entry);
    }
    const auto group
        = [](const char* identifier, const char* title, bool inline_, const QJsonArray& sections) {
              return QJsonObject { { QStringLiteral("groupid"), QString::fromLatin1(identifier) },
                  { QStringLiteral("title"), QString::fromLatin1(title) },
                  { QStringLiteral("showInline"), inline_ }, { QStringLiteral("sections"), sections } };
          };
    // Every section, inline, as the reader's other screens have always known the guide; then the
    // featured row and the categories.
    QJsonArray all = topics;
    for (const auto& magazine : magazines)
        all.append(magazine);
    QJsonArray groups { group("demo", "Sections", true, all) };
    if (!featured.isEmpty())
        groups.append(group("featured", "Featured", true, featured));
    groups.append(group("topics", "Topics", false, topics));
    // The simple interface's short list to start from: the first topics, and a last row that opens
    // the whole guide.
    QJsonArray simple;
    for (const auto& topic : topics) {
        if (simple.size() == 3)
            break;
        simple.append(topic);
    }
    simple.append(QJsonObject { { QStringLiteral("remoteid"), QStringLiteral("synthetic/fullContentGuide") },
        { QStringLiteral("title"), QStringLiteral("All Topics") },
        { QStringLiteral("description"), QStringLiteral("Everything to follow") } });
    groups.append(group("simplifiedui", "Start Here", false, simple));
    if (!magazines.isEmpty())
        groups.append(group("magazines", "Magazines", false, magazines));
    const QJsonObject shipped
        = QJsonDocument::fromJson(readResource(context, QStringLiteral("contentGuide.json"))).object();
    QJsonObject guide {
        { QStringLiteral("version"), 8 },
        { QStringLiteral("sections"), groups },
    };
    if (shipped.contains(QLatin1String("editions")))
        guide.insert(QStringLiteral("editions"), shipped.value(QLatin1String("editions")));
    return QJsonDocument(guide).toJson(QJsonDocument::Compact);
}

QByteArray DemoConfigFiles::articleTemplate(const DemoContext& context)
{
    // The page an item opens to is the reader's article template with the item's values filled in:
    // the same file the reader ships, so that it shows the title, byline and text.
    const QByteArray shipped = readResource(context, QStringLiteral("zudozuz.html"));
    return shipped.isEmpty() ? QByteArray(kTemplate) : shipped;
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
        return std::pair { DemoHints::hintsJSON(), json };
    if (name == QLatin1String("feedTemplate.html"))
        return std::pair { articleTemplate(context), QByteArray("text/html; charset=utf-8") };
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
