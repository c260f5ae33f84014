#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Font;
}
class TSFeed;
class TSItem;
class TSSectionCover;
class TSAttributedText;
class TSSocialFormatting;
class TSService;

// Every phrase about social activity: the like line, comment and reflip counts in words, the
// commentary line under an item, the comments a comments view lists, the cover's provenance and the
// words of likes, follows and shares in alerts. Stateless: each text comes from the string tables by
// key and is filled through the checked formatter. Main thread.
class TSSocialFormatter {
public:
    // What an item's like stands for on its service.
    enum SocialAction : std::int32_t {
        SocialActionLike = 0,
        SocialActionRetweet = 1,
        SocialActionFavorite = 2,
        SocialActionPlusOne = 3,
    };
    using ItemPtr = std::shared_ptr<TSItem>;
    using FontPtr = std::shared_ptr<const platform::Font>;

    // The formatter the social controller's alerts and comment lists ask (TSSocialFormatting), which
    // each form's parts install.
    static std::shared_ptr<TSSocialFormatting> socialFormatting();

    static std::vector<ItemPtr> itemArraySortedByDateWithItems(
        const std::vector<ItemPtr>& items, bool newestCommentsFirst);
    static std::vector<ItemPtr> displayedCommentsForSocialActionItem(const ItemPtr& item);
    static std::uint32_t displayedCommentCountForItem(const ItemPtr& item);
    static QString displayedCommentStringForItem(const ItemPtr& item);
    static std::uint32_t displayedShareCountForItem(const ItemPtr& item);
    static QString displayedShareStringForItem(const ItemPtr& item);
    static std::vector<ItemPtr> displayedLikesForItem(const ItemPtr& item);
    static std::uint32_t displayedLikeCountForItem(const ItemPtr& item);
    static std::uint32_t displayedGenericCountForItem(const ItemPtr& item);

    // The format filled with the names and the number of people left unnamed (never below zero).
    static QString displayedNameStringWithFormatString(
        const QString& format, std::int32_t totalNameCount, const QStringList& names);
    static QString displayedLikeStringForItem(
        const ItemPtr& item, std::int32_t likeCount, const QStringList& names);
    // 0 to 10, by how many names a phrase shows and how many people it leaves unnamed.
    static std::int32_t stringFormatTypeForNumberOfNames(std::int32_t names, std::int32_t remaining);
    static QString likeFormatStringForSocialAction(std::int32_t socialAction, std::int32_t formatType);
    static std::int32_t socialActionForItem(const ItemPtr& item);
    // The like line fitted to one line of the width; the phrase returned is the one measured.
    static QString displayedLikeStringForItem(const ItemPtr& item, const FontPtr& font, float maxWidth);
    static QString displayedCommentaryStringForItem(const ItemPtr& item, const FontPtr& font);
    // The like, comment and share counts, each after its small picture (or as its phrase where the
    // service has no picture), in the font and colour; null when all three are 0.
    static std::shared_ptr<TSAttributedText> displayedCommentaryIconStringForItem(
        const ItemPtr& item, const FontPtr& font, const platform::Color& textColor, bool useDarkImageStyle);

    static QString coverProvenanceFormatStringForFormatType(std::int32_t formatType);
    static QString coverProvenanceStringWithNames(const QStringList& names, std::int32_t totalNameCount);
    static QString sectionCoverBylineFormatStringForFormatType(std::int32_t formatType);
    static QString sectionCoveryBylineStringWithNames(const QStringList& names, std::int32_t totalNameCount);
    // A magazine's byline: its owner and its contributors, as many named as fit the size; the count
    // of people is the larger of the contributors listed and the section's contributor count.
    static QString sectionCoveryBylineStringForSectionCover(
        const TSSectionCover& cover, const FontPtr& font, platform::Size constrainedToSize);
    // The provenance phrase with as many of the names as fit the size (the count stays the total).
    static QString coverProvenanceStringForNames(
        const QStringList& names, const FontPtr& font, platform::Size constrainedToSize);
    // The author names of the stories the feed's pages show (a franchise's members each, a story
    // that came with a status update under the update's author), in order, each once.
    static QStringList allNamesForFeed(const std::shared_ptr<TSFeed>& feed);
    // The feed's provenance phrase with as many of its names as fit the size.
    static QString coverProvenanceStringForFeed(
        const std::shared_ptr<TSFeed>& feed, const FontPtr& font, platform::Size constrainedToSize);
    struct ProvenanceBlock {
        QString names; // one name per line
        QString headline; // what stands above the names
    };
    // The feed's names as a block of lines under a headline: one name alone "with" it, up to
    // maxNames listed with the last through "and", more of them (or the phone's simple and tab
    // interfaces) the first maxNames and "and more". None for a null feed, a maxNames of 0 or below
    // minNames, or fewer than minNames names.
    static std::optional<ProvenanceBlock> coverProvenanceBlockForFeed(
        const std::shared_ptr<TSFeed>& feed, std::uint32_t minNames, std::uint32_t maxNames);

    // Alert words by the service's like, follow and share vocabulary (a null service: plain like).
    static QString likeActionStringForService(const TSService* service);
    static QString unlikeActionStringForService(const TSService* service);
    static QString loginAlertLikeFormatStringForService(const TSService* service);
    static QString likeErrorTitleForService(const TSService* service);
    static QString unlikeErrorTitleForService(const TSService* service);
    static QString likeErrorMessageForService(const TSService* service, bool isOffline);
    static QString unlikeErrorMessageForService(
        const TSService* service, bool isOffline, bool isUnlikingSupported);
    static QString followAlertFormatForService(const TSService* service);
    static QString followAlertButtonTitleForService(const TSService* service);
    static QString followErrorTitleForService(const TSService* service);
    static QString followErrorMessageForService(const TSService* service, bool isOffline);
    static QString shareErrorMessageForService(const TSService* service);
};
