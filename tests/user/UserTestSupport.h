#pragma once

#include "user/TSUser.h"

#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace usertest {

// The section manager as the user sees it: only its cover-stories section.
class FakeSectionManager : public TSSectionManaging {
public:
    std::shared_ptr<TSSection> socialPlaceholderSection() override { return nullptr; }
    std::shared_ptr<TSSection> coverStoriesSection() override { return cover; }
    std::shared_ptr<TSSection> cover = TSSection::sectionWithIdentifier(QStringLiteral("coverstories"));
};

// Records the user's notifications of the given names, in order.
class NotificationLog {
public:
    struct Entry {
        QString name;
        const platform::Object* sender;
        platform::Value userInfo;
    };
    explicit NotificationLog(const QStringList& names);
    std::vector<Entry> entries;
    QStringList names() const;
    // The identifiers of the sections in the entry's "sections".
    static QStringList sectionIdentifiers(const Entry& entry);

private:
    std::vector<platform::ObservationToken> tokens_;
};

// Every test starts from a first launch: no user, no files, no defaults, a tablet with cover stories.
class UserTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::shared_ptr<TSSection> section(const QString& identifier);
    static std::shared_ptr<TSAccount> account(const QString& service, const QString& userID);
    static TSUser::SectionList sections(const QStringList& identifiers);
    static QStringList identifiers(const TSUser::SectionList& sections);
    // Waits for the user's files, then loads the current user anew from them.
    static std::shared_ptr<TSUser> relaunch();
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }
    void setPhone(bool phone);

    std::shared_ptr<FakeSectionManager> manager_;
};

} // namespace usertest
