#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

class TSFeed;

// The social formatter's line naming the people whose activity put a cover feed's stories there,
// shortened by dropping names until it fits a size in a font. The social layer installs it at start;
// until then (and in tests that install nothing) cover tiles show no such line.
class TSCoverProvenanceFormatting {
public:
    virtual ~TSCoverProvenanceFormatting() = default;
    virtual QString coverProvenanceStringForFeed(const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<const platform::Font>& font, platform::Size constrainedToSize)
        = 0;

    static std::shared_ptr<TSCoverProvenanceFormatting> shared();
    static void setShared(std::shared_ptr<TSCoverProvenanceFormatting> formatter);
};
