#pragma once

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSHint;

// The hint rules: loads the hints of hints.json (the downloaded copy in Documents, kept current by
// the configuration download) and decides which hint, if any, is due for a tag now. A hint the
// person or the configuration excluded never shows; the user default "showAllOfTheHints", or
// "Hint-<identifier>" for one hint, shows it whenever asked (the internal tools). Two hints never
// come closer than kMinimumSecondsBetweenHints. Main thread.
class TSHintManager : public platform::Object {
public:
    static constexpr double kMinimumSecondsBetweenHints = 30;
    inline static const QString kShowAllHintsKey = QStringLiteral("showAllOfTheHints");
    inline static const QString kExcludedHintIDsKey = QStringLiteral("TSExcludedHintIDs");

    static std::shared_ptr<TSHintManager> sharedHintManager();
    // Forgets the shared manager (tests).
    static void resetSharedHintManagerForTesting();
    static QString hintsFilePath();

    TSHintManager();
    ~TSHintManager() override;
    QString className() const override { return QStringLiteral("TSHintManager"); }

    // Reads the hints file again.
    void reloadHints();
    void setHintsFromJSON(const QByteArray& json);
    const std::vector<std::shared_ptr<TSHint>>& allHints() const { return hints_; }
    QStringList excludedHintIDs() const;
    void excludeHintWithIdentifier(const QString& identifier);

    bool isForcedHint(const TSHint& hint) const;
    // Whether the hint's conditions hold now (excluded hints never are).
    bool isHintDue(const TSHint& hint) const;
    // The first due hint of the tag, in the file's order; null when none.
    std::shared_ptr<TSHint> dueHintForTag(const QString& tag) const;
    // Counts a showing of the hint.
    void didShowHint(const TSHint& hint);
    // Where the hint of a tag points on its view, from the view's top left (the file's
    // "hintOffsets": tag to [x, y]); none means the middle of the view's bottom edge.
    std::optional<std::pair<float, float>> hintOffsetForTag(const QString& tag) const;

private:
    std::vector<std::shared_ptr<TSHint>> hints_;
    platform::Value offsets_;
    platform::ObservationToken fileObservation_;
};
