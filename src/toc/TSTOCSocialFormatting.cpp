/*
 * Passes requests for the cover's and tiles' social phrases on to TSSocialFormatter. Callers go
 * through shared(), which reads one installed slot, so an object put there with setShared()
 * answers from then on and can override the virtual methods.
 */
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

} // namespace

TSTOCSocialFormatting::~TSTOCSocialFormatting() = default;

std::shared_ptr<TSTOCSocialFormatting> TSTOCSocialFormatting::shared()
{
    // Made only when the slot is empty, so the same object comes back until setShared() replaces
    // it.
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
    // No block means no provenance, so callers must test the optional before they read the names.
    const auto block = TSSocialFormatter::coverProvenanceBlockForFeed(feed, minNames, maxNames);
    if (!block)
        return std::nullopt;
    return Provenance { block->names, block->headline };
}

QString TSTOCSocialFormatting::coverProvenanceStringForFeed(const std::shared_ptr<TSFeed>& feed,
    const std::shared_ptr<const platform::Font>& font, platform::Size size)
{
    // Names cannot be measured without a font, so the line is then empty.
    if (!feed || !font)
        return QString();
    return TSSocialFormatter::coverProvenanceStringForFeed(feed, font, size);
}

QString TSTOCSocialFormatting::displayedCommentaryStringForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<const platform::Font>& font)
{
    return TSSocialFormatter::displayedCommentaryStringForItem(item, font);
}
