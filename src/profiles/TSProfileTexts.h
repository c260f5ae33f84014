#pragma once

#include <QtCore/QString>

#include <memory>

class TSSection;

// What the profile views and rows say of a person's section: the name, "@" and the user name, the
// bio, and the person's own-service user identifier. Each is empty for a null section.
class TSProfileTexts {
public:
    TSProfileTexts() = delete;

    static QString nameOf(const std::shared_ptr<TSSection>& section);
    static QString usernameOf(const std::shared_ptr<TSSection>& section);
    static QString bioOf(const std::shared_ptr<TSSection>& section);
    static QString userIdOf(const std::shared_ptr<TSSection>& section);
};
