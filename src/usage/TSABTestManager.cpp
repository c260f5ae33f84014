/*
 * Derives the bucket from the hash alone and stores nothing, so an unchanged hash gives the same
 * bucket again.
 */
#include "usage/TSABTestManager.h"

#include "foundation/DeviceUtility.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

std::uint32_t TSABTestManager::installationTestBucket()
{
    return testBucketForHash(hashedUniqueIdentifier());
}

std::uint32_t TSABTestManager::testBucketForHash(const QString& hash)
{
    if (hash.size() < 3) {
        TS_ASSERTION_FAILURE(platform::format("Unable to generate test bucket from hash: %@", hash));
        return 0;
    }
    std::uint32_t bucket = 0;
    for (qsizetype i = 0; i < 3; ++i) {
        const int digit = QString(hash.at(i)).toInt(nullptr, 16);
        const QChar c = hash.at(i);
        const bool isHex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // Leaves before the digit is used; "1g5" yields 1.
        if (!isHex)
            break;
        // "1f3" runs 1, then 1 * 16 + 15 = 31, then 31 * 16 + 3 = 499.
        bucket = bucket * 16 + std::uint32_t(digit);
    }
    return bucket;
}
