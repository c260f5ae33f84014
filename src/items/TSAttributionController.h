#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSAttributedText;
class TSFeed;
class TSItem;

// Which item a view shows as an item's content, author, reshare and flipper, and the attribution
// texts built from them. An item reaches a feed as itself, wrapped in a status update that shared
// it, as a reshare of someone else's update, or as a flip (possibly of a flip) into a magazine;
// every view that names who an item comes from asks here, so that they all agree.
//
// Pure functions of the items, the feed, the current user, the service list and the settings; no
// state. Main thread. Each answer is null (or empty text) where there is nothing to show.
class TSAttributionController {
public:
    TSAttributionController() = delete;

    // The own service's name: an item is on the service itself when its service name equals it.
    static inline const QString kOwnServiceName = QStringLiteral("tessary");
    // The magazine visibility whose owner does not see themselves as the author of their flips.
    static inline const QString kPrivateMagazineVisibility = QStringLiteral("private");

    // --- Which item ------------------------------------------------------------------------------

    // The item whose content (title, image, text) a view shows.
    static std::shared_ptr<TSItem> displayedContentItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed);
    // The status update shown as the author; the reshared update for reshares.
    static std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed);
    static std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed, bool showOriginalItemForReshares);
    // The outside-service update that reshared the author's update, or null.
    static std::shared_ptr<TSItem> displayedReshareItemForItem(const std::shared_ptr<TSItem>& item);
    // The own-service update shown in the flipped-by line, or null.
    static std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed);

    // --- Texts -----------------------------------------------------------------------------------

    // The author's name: display name (else user name) of a status update, the author link's name
    // (else the site's) of anything else.
    static QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item);
    // The author line, with the shared-by (flipped-by, originally-from) prefix unless the item's
    // service hides it.
    static QString sharedByAuthorStringForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& flippedByItem);
    // Whether the flipped-by sentence names the magazine: not when it is the one being read.
    static bool shouldShowMagazineNameForItem(
        const std::shared_ptr<TSItem>& flippedByItem, const TSFeed& feed);
    // Whether it names the magazine of the earlier flip (by someone else, not the author item).
    static bool shouldShowOriginalFlipForFlippedByItem(
        const std::shared_ptr<TSItem>& flippedByItem, const std::shared_ptr<TSItem>& authorItem);
    // The plain flipped-by sentence, with the flipper's commentary line after it.
    static QString flippedByFullTextForFlippedByItem(const std::shared_ptr<TSItem>& flippedByItem,
        const std::shared_ptr<TSItem>& authorItem, const TSFeed& feed);
    // The sentence in the font and colour, wrapped by character: the magazine names of other
    // sections link to them in the link colour; the part before them links to the flipper's
    // commentary ("tessary://showCommentary/<remote id>") in the given colour.
    static std::shared_ptr<TSAttributedText> flippedByAttributedStringForFlippedByItem(
        const std::shared_ptr<TSItem>& flippedByItem, const std::shared_ptr<TSItem>& authorItem,
        const TSFeed& feed, const std::shared_ptr<const platform::Font>& font, const platform::Color& color,
        bool translucent);
    // The status text shown under the author, web links taken out; empty when it only repeats the
    // title; null for anything but a status update.
    static QString authorTextForItem(const std::shared_ptr<TSItem>& item);
    static QString authorTextForItem(const std::shared_ptr<TSItem>& item, bool hideIfMatchesTitlePrefix);
    // The text with its web links taken out: one "…" for a link inside the text, nothing for a link
    // at its very end.
    static QString stringByRemovingWebLinks(const QString& text);

    // --- Collaborators ---------------------------------------------------------------------------

    // The social layer's one-line commentary (likes, comments, shares) of an item. Until the social
    // layer installs it, no item has commentary.
    using CommentaryProvider = std::function<QString(const std::shared_ptr<TSItem>& item)>;
    static void setCommentaryProvider(CommentaryProvider provider);
    // The installed provider's commentary of the item; empty without one.
    static QString commentaryForItem(const std::shared_ptr<TSItem>& item);

    // Installs these rules as the model's attribution rules (the feed's author and flipper
    // queries). Start-up.
    static void install();
};
