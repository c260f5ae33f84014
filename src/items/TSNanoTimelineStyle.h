#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform {
class ImageView;
} // namespace platform

#include <memory>
#include <optional>
#include <vector>

// What every view of the timeline shares: the strings it shows by key, and its hairlines' height.

// The localized text of a key of the string table.
QString TSNanoLocString(const char* key);

// An image view showing the shipped picture of that name: each picture is read from disk once and
// kept for the timeline's pages (a missing one is looked for once too). Main thread.
std::shared_ptr<platform::ImageView> TSNanoImageViewWithImageNamed(const QString& name);

// One device pixel: the height of the lines between items and under headers.
float TSNanoHairlineHeight();

// A string-table format ("%@", "%2$@", "%%") filled with the texts, with where each text landed: a
// translation may put the names in any order, and a name may appear inside another, so the places
// come from the format, not from searching the result. Each argument's range is empty when the
// format does not use it; nothing when the format has a directive other than these.
std::optional<QString> TSNanoFormatWithArgumentRanges(
    const QString& format, const QStringList& arguments, std::vector<platform::Range>& ranges);
