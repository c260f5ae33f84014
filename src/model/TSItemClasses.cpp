/*
 * Fills the process-wide table through which TSItemFactory turns feed dictionaries into items. The
 * factory looks up a dictionary's type text by exact match; a type with no entry is logged and
 * yields null, so a new item class needs a statement here. Run this before the first feed is read,
 * since the factory does not retry items it has skipped.
 */
#include "model/TSItemFactory.h"

#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSComment.h"
#include "model/TSFranchise.h"
#include "model/TSLike.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionItem.h"
#include "model/TSShare.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "model/TSWebItem.h"

// Every item class the feeds can name, filed under its type strings. Each item class adds its own
// registration here (one statement per class), so the table is complete wherever items are read.
void TSRegisterItemClasses()
{
    TSRemoteImage::install();

    // Both strings lead to one class: a dictionary typed kTSItemTypeStar is built as a TSLike too.
    TSItemFactory::registerItemClass<TSLike>(QStringLiteral("TSLike"), { kTSItemTypeLike, kTSItemTypeStar });
    TSItemFactory::registerItemClass<TSShare>(
        QStringLiteral("TSShare"), { kTSItemTypeShare, kTSItemTypeSharedWith });
    TSItemFactory::registerItemClass<TSComment>(QStringLiteral("TSComment"), { kTSItemTypeComment });
    // The makers are matched by position, so keep the order like, share, comment. Each call
    // replaces the whole set.
    TSItemFactory::setSocialActionMakers(
        { &TSLike::likeForItem, &TSShare::shareForItem, &TSComment::commentForItem });
    TSItemFactory::registerItemClass<TSSectionItem>(QStringLiteral("TSSectionItem"), { kTSItemTypeSection });
    TSItemFactory::registerItemClass<TSSectionCover>(
        QStringLiteral("TSSectionCover"), { kTSItemTypeSectionCover });
    TSItemFactory::registerItemClass<TSAlbum>(QStringLiteral("TSAlbum"), { kTSItemTypeAlbum });
    TSItemFactory::registerItemClass<TSFranchise>(QStringLiteral("TSFranchise"), { kTSItemTypeGroup });
    // Being filed does not ensure being shown: at top level the factory drops an item of kind
    // Picture that has no image URL.
    TSItemFactory::registerItemClass<TSPicture>(QStringLiteral("TSPicture"), { kTSItemTypeImage });
    TSItemFactory::registerItemClass<TSWebItem>(QStringLiteral("TSWebItem"), { kTSItemTypeWeb });
    TSItemFactory::registerItemClass<TSPromotedActionItem>(
        QStringLiteral("TSPromotedActionItem"), { kTSItemTypePromotedAction });
    TSItemFactory::registerItemClass<TSAudio>(QStringLiteral("TSAudio"), { kTSItemTypeAudio });
    TSItemFactory::registerItemClass<TSNotification>(
        QStringLiteral("TSNotification"), { kTSItemTypeNotification, kTSItemTypeActivity });
    // At top level, items of kind StatusUpdate also depend on a preference and on text in the item
    // or its original.
    TSItemFactory::registerItemClass<TSStatusUpdate>(QStringLiteral("TSStatusUpdate"), { kTSItemTypeStatus });
    TSItemFactory::registerItemClass<TSPost>(QStringLiteral("TSPost"), { kTSItemTypePost });
    TSItemFactory::registerItemClass<TSVideo>(QStringLiteral("TSVideo"), { kTSItemTypeVideo });
}
