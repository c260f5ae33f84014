#pragma once

#include "platform/device/StoreSheet.h"

#include <QtCore/QStringList>

namespace platform {

// The store sheet of tests: keeps the product identifiers asked for and answers, on the next turn of
// the run loop, loaded or unavailable as told (unavailable by default, as here).
class RecordingStoreSheet final : public StoreSheet {
public:
    void loadProduct(const QString& productIdentifier, Completion completion) override;
    void setLoads(bool loads) { loads_ = loads; }
    const QStringList& requestedProducts() const { return requested_; }

private:
    bool loads_ = false;
    QStringList requested_;
};

} // namespace platform
