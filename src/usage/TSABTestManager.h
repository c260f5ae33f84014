#pragma once

#include <QtCore/QString>

#include <cstdint>

// The installation's fixed A/B bucket, 0 to 4095, which hint conditions use to reach a share of
// installations without asking the server.
class TSABTestManager {
public:
    // From the installation's hashed identifier.
    static std::uint32_t installationTestBucket();
    // The bucket of a hexadecimal digest text: its first three characters read as a hexadecimal
    // number, stopping at the first character that is not a digit; 0 (with an assertion) for a text
    // shorter than three characters.
    static std::uint32_t testBucketForHash(const QString& hash);
};
