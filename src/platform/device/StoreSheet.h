#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {

inline const QString kStoreSheetErrorDomain = QStringLiteral("SKErrorDomain");
// The store sheet's error code for a store that cannot be reached from here.
inline constexpr std::int64_t kStoreSheetUnavailableError = 0;

// The in-app store sheet that shows an application's page. There is no store here: the local form
// (LocalStoreSheet) answers every product with "unavailable", and callers then open the product's
// web address instead; tests install a RecordingStoreSheet. Main thread.
class StoreSheet {
public:
    virtual ~StoreSheet() = default;

    static std::shared_ptr<StoreSheet> shared();
    static void setShared(std::shared_ptr<StoreSheet> sheet);

    // Loads the product's page; the completion runs once, later, on the main thread: true when
    // the sheet could show it, else false with an error.
    using Completion = std::function<void(bool loaded, ErrorPtr error)>;
    virtual void loadProduct(const QString& productIdentifier, Completion completion) = 0;
};

} // namespace platform
