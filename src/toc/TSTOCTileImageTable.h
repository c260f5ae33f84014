#pragma once

#include "platform/base/Mutex.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSRemoteImage;
class TSSection;

// The tile pictures of the profile's tile grid by section identifier, filled from loaded feeds and
// from the service's section-cover answers. Every read and write holds the same lock, because the
// answers are applied off the main thread while cells read on it.
class TSTOCTileImageTable {
public:
    static constexpr std::size_t kBatchSize = 50;

    std::shared_ptr<TSRemoteImage> tileImageForSectionIdentifier(const QString& identifier) const;
    // A null image leaves the entry as it is.
    void setTileImage(const std::shared_ptr<TSRemoteImage>& image, const QString& identifier);
    void clear();

    // Stores the pictures of a section-cover answer ("result": identifier → image dictionary) and
    // answers the identifiers whose picture changed.
    QStringList applySectionCoverResult(const platform::Value& result);

    // The sections worth asking the service about, in order: made-up tiles and the device's own
    // sections are not the service's to answer, nor is an identifier holding a comma (the list's
    // separator). Split into batches of at most kBatchSize.
    static std::vector<QStringList> requestBatchesForSections(
        const std::vector<std::shared_ptr<TSSection>>& sections);
    // The "sections" parameter of one request: the identifiers joined with ",", as they are (the
    // request escapes its query once).
    static QString sectionsParameter(const QStringList& identifiers);

private:
    mutable platform::Mutex mutex_;
    QHash<QString, std::shared_ptr<TSRemoteImage>> images_ TS_GUARDED_BY(mutex_);
};
