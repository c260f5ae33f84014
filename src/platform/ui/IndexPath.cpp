/*
 * Writes an index path as text: section 2, row 5 becomes {2, 5}.
 */
#include "platform/ui/IndexPath.h"

namespace platform {

QString IndexPath::description() const
{
    if (isNull())
        return QStringLiteral("{null}");
    return QStringLiteral("{%1, %2}").arg(section_).arg(row_);
}

} // namespace platform
