/*
 * Adds the carried object to the item's description, for logging.
 */
#include "ui/TSBarButtonItem.h"

QString TSBarButtonItem::description() const
{
    return BarButtonItem::description()
        + QStringLiteral(" context = %1;").arg(context_ ? context_->description() : QStringLiteral("(null)"));
}
