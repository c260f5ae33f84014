#pragma once

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

class TSFeed;
class TSItem;

namespace platform {
class Font;
}

// The social texts the cover and its tile show: who put the cover stories on the cover, and an
// item's commentary line, in the social formatter's phrases over the feed's sharers. Tests may
// install their own. Main thread.
class TSTOCSocialFormatting {
public:
    virtual ~TSTOCSocialFormatting();

    // Never null.
    static std::shared_ptr<TSTOCSocialFormatting> shared();
    // Null puts the built-in one back.
    static void setShared(std::shared_ptr<TSTOCSocialFormatting> formatting);

    struct Provenance {
        QString names; // one name per line
        QString heading; // what stands above the names
    };
    // The names behind the feed's stories, at most maxNames of them (the rest counted as "more"),
    // and their heading; none for a null feed or fewer than minNames names.
    virtual std::optional<Provenance> coverProvenanceStringForFeed(
        const std::shared_ptr<TSFeed>& feed, std::uint32_t minNames, std::uint32_t maxNames);
    // The provenance as one line, names dropped from the end until it fits the size in the font.
    virtual QString coverProvenanceStringForFeed(const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<const platform::Font>& font, platform::Size size);
    // The item's commentary line (likes, comments, shares); empty when there is none.
    virtual QString displayedCommentaryStringForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<const platform::Font>& font);
};
