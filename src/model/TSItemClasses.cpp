#include "model/TSItemFactory.h"

#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"

// Every item class the feeds can name, filed under its type strings. Each item class adds its own
// registration here (one statement per class), so the table is complete wherever items are read.
void TSRegisterItemClasses()
{
    TSRemoteImage::installAsImageFactory();
    TSItemFactory::registerItemClass<TSStatusUpdate>(QStringLiteral("TSStatusUpdate"), { kTSItemTypeStatus });
    TSItemFactory::registerItemClass<TSPost>(QStringLiteral("TSPost"), { kTSItemTypePost });
    TSItemFactory::registerItemClass<TSVideo>(QStringLiteral("TSVideo"), { kTSItemTypeVideo });
}
