#pragma once

#include "platform/device/StoreSheet.h"

namespace platform {

// No store: every product fails with kStoreSheetUnavailableError, "The store is unavailable."
class LocalStoreSheet final : public StoreSheet {
public:
    void loadProduct(const QString& productIdentifier, Completion completion) override;
};

} // namespace platform
