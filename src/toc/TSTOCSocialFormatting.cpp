#include "toc/TSTOCSocialFormatting.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSStringManager.h"
#include "items/TSSocialFormatter.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/graphics/Font.h"

#include <QtCore/QStringList>

namespace {

using TSTOCSocialFormattingSlot = std::shared_ptr<TSTOCSocialFormatting>;

QString socialLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

// The people who shared the feed's stories, first sharer first, each once.
QStringList sharerNames(const TSFeed& feed)
{
    QStringList names;
    for (const auto& item : feed.items()) {
        if (!item)
            continue;
        const auto source = item->primarySourceItem();
        QString name = (source ? source->authorDisplayName() : QString()).trimmed();
        if (name.isEmpty())
            name = item->authorDisplayName().trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

TSTOCSocialFormatting::~TSTOCSocialFormatting() = default;

std::shared_ptr<TSTOCSocialFormatting> TSTOCSocialFormatting::shared()
{
    return platform::installedSlot<TSTOCSocialFormattingSlot>().getOrInstall(
        [] { return std::make_shared<TSTOCSocialFormatting>(); });
}

void TSTOCSocialFormatting::setShared(std::shared_ptr<TSTOCSocialFormatting> formatting)
{
    platform::installedSlot<TSTOCSocialFormattingSlot>().set(std::move(formatting));
}

std::optional<TSTOCSocialFormatting::Provenance> TSTOCSocialFormatting::coverProvenanceStringForFeed(
    const std::shared_ptr<TSFeed>& feed, std::uint32_t minNames, std::uint32_t maxNames)
{
    if (!feed)
        return std::nullopt;
    const QStringList names = sharerNames(*feed);
    const auto count = static_cast<std::uint32_t>(names.size());
    if (count == 0 || count < minNames)
        return std::nullopt;
    if (count == 1)
        return Provenance { names.front(), socialLocString("COVER_STORIES_PROVENANCE_WITH") };
    QString text;
    if (maxNames == 0 || count <= maxNames) {
        for (qsizetype i = 0; i + 1 < names.size(); ++i)
            text += names.at(i) + u'\n';
        text += platform::format(socialLocString("COVER_STORIES_PROVENANCE_AND_FORMAT"), names.back());
    } else {
        for (std::uint32_t i = 0; i < maxNames; ++i)
            text += names.at(static_cast<qsizetype>(i)) + u'\n';
        text += socialLocString("COVER_STORIES_PROVENANCE_AND_MORE");
    }
    return Provenance { text.trimmed(), socialLocString("COVER_STORIES_PROVENANCE_PLUS") };
}

QString TSTOCSocialFormatting::coverProvenanceStringForFeed(const std::shared_ptr<TSFeed>& feed,
    const std::shared_ptr<const platform::Font>& font, platform::Size size)
{
    if (!feed || !font)
        return QString();
    const QStringList names = sharerNames(*feed);
    if (names.isEmpty())
        return QString();
    return TSSocialFormatter::coverProvenanceStringForNames(names, font, size);
}

QString TSTOCSocialFormatting::displayedCommentaryStringForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<const platform::Font>& font)
{
    return TSSocialFormatter::displayedCommentaryStringForItem(item, font);
}
