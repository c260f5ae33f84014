/*
 * Picks the texts for a person out of a section and its author, giving an empty string where
 * neither has one.
 */
#include "profiles/TSProfileTexts.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"

QString TSProfileTexts::nameOf(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return QString();
    // The section's own name comes first; the author's fills in when it is empty.
    if (!section->displayName().isEmpty())
        return section->displayName();
    const auto author = section->author();
    return author ? author->displayName() : QString();
}

QString TSProfileTexts::usernameOf(const std::shared_ptr<TSSection>& section)
{
    const auto author = section ? section->author() : nullptr;
    // Without a user name the result is empty, so a bare "@" is not shown.
    return author && !author->username().isEmpty() ? QStringLiteral("@") + author->username() : QString();
}

QString TSProfileTexts::bioOf(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return QString();
    // Same order as for the name: section, then author.
    if (!section->summary().isEmpty())
        return section->summary();
    const auto author = section->author();
    return author ? author->descriptionText() : QString();
}

QString TSProfileTexts::userIdOf(const std::shared_ptr<TSSection>& section)
{
    const auto author = section ? section->author() : nullptr;
    return author ? author->identifier() : QString();
}
