/*
 * Keeps one picture per section identifier and works out which sections to ask the service about.
 * requestBatchesForSections() picks and groups the identifiers, sectionsParameter() turns a group
 * into request text, and applySectionCoverResult() stores the answer. The two request methods
 * touch no shared state and take no lock.
 */
#include "toc/TSTOCTileImageTable.h"

#include "model/TSRemoteImage.h"
#include "model/TSSection.h"

std::shared_ptr<TSRemoteImage> TSTOCTileImageTable::tileImageForSectionIdentifier(
    const QString& identifier) const
{
    const platform::MutexLock lock(mutex_);
    return images_.value(identifier);
}

void TSTOCTileImageTable::setTileImage(const std::shared_ptr<TSRemoteImage>& image, const QString& identifier)
{
    if (!image)
        return;
    const platform::MutexLock lock(mutex_);
    images_.insert(identifier, image);
}

void TSTOCTileImageTable::clear()
{
    const platform::MutexLock lock(mutex_);
    images_.clear();
}

QStringList TSTOCTileImageTable::applySectionCoverResult(const platform::Value& result)
{
    QStringList changed;
    for (const auto& key : result.keys()) {
        const auto image = TSRemoteImage::remoteImageFromDictionary(result.value(key));
        if (!image)
            continue;
        // Taken per picture, after its dictionary has been read, so readers wait for one
        // comparison and insert at most. Both happen under one lock, so no other write falls
        // between them.
        const platform::MutexLock lock(mutex_);
        const auto stored = images_.value(key);
        if (!platform::objectsEqual(stored.get(), image.get())) {
            images_.insert(key, image);
            changed << key;
        }
    }
    return changed;
}

std::vector<QStringList> TSTOCTileImageTable::requestBatchesForSections(
    const std::vector<std::shared_ptr<TSSection>>& sections)
{
    std::vector<QStringList> batches;
    for (const auto& section : sections) {
        if (!section)
            continue;
        const QString identifier = section->identifier();
        if (identifier.isEmpty() || identifier.startsWith(QStringLiteral("device"))
            || identifier.startsWith(QStringLiteral("synthetic")))
            continue;
        // The service splits the list at its commas: an identifier holding one cannot be asked for.
        if (identifier.contains(QLatin1Char(',')))
            continue;
        // A batch starts only when an identifier needs it, so none is empty: 120 identifiers give
        // 50, 50 and 20.
        if (batches.empty() || std::size_t(batches.back().size()) == kBatchSize)
            batches.emplace_back();
        batches.back() << identifier;
    }
    return batches;
}

QString TSTOCTileImageTable::sectionsParameter(const QStringList& identifiers)
{
    return identifiers.join(QLatin1Char(','));
}
