// TSUser, part of: the table of contents and following on the server.

#include "user/TSUser.h"

#include "model/TSSection.h"
#include "model/TSSectionManaging.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>

namespace {

std::shared_ptr<TSSection> coverStoriesSection()
{
    const auto manager = TSSectionManaging::shared();
    return manager ? manager->coverStoriesSection() : nullptr;
}

bool isCoverStories(const std::shared_ptr<TSSection>& section, const std::shared_ptr<TSSection>& cover)
{
    return section && cover && (section == cover || section->isEqual(*cover));
}

bool isPhone()
{
    return platform::DeviceInfo::current()->isPhone();
}

bool tocSectionsEqual(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

bool listHolds(const TSUser::SectionList& list, const std::shared_ptr<TSSection>& section)
{
    return std::any_of(
        list.begin(), list.end(), [&](const auto& entry) { return tocSectionsEqual(entry, section); });
}

std::size_t indexOf(const TSUser::SectionList& list, const std::shared_ptr<TSSection>& section)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (tocSectionsEqual(list[i], section))
            return i;
    return list.size();
}

platform::Value sectionsValue(const TSUser::SectionList& sections)
{
    platform::Value::Array array;
    for (const auto& section : sections)
        array.append(platform::Value(std::static_pointer_cast<platform::Object>(section)));
    return array.build();
}

TSUser::FollowRequestSender& followRequestSender()
{
    static TSUser::FollowRequestSender sender;
    return sender;
}

} // namespace

void TSUser::setFollowRequestSender(FollowRequestSender sender)
{
    followRequestSender() = std::move(sender);
}

TSUser::SectionList TSUser::tocSectionsWithCoverStories() const
{
    SectionList sections = mutableTOCSections_;
    const auto current = currentUserIfLoaded();
    const bool hidden = current ? current->coverStoriesHidden_ : coverStoriesHidden_;
    // A phone always shows the cover stories first; a tablet follows the user's choice.
    if (hidden && !isPhone())
        return sections;
    const auto cover = coverStoriesSection();
    if (!cover)
        return sections;
    const auto it = std::find_if(sections.begin(), sections.end(),
        [&](const auto& section) { return isCoverStories(section, cover); });
    if (it != sections.end()) {
        auto held = *it;
        sections.erase(it);
        sections.insert(sections.begin(), std::move(held));
    } else {
        sections.insert(sections.begin(), cover);
    }
    return sections;
}

std::shared_ptr<TSSection> TSUser::tocSectionForIdentifier(const QString& identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    for (const auto& section : mutableTOCSections_)
        if (section && section->allFeedIdentifiers().contains(identifier))
            return section;
    return nullptr;
}

bool TSUser::canAddTOCSection(const std::shared_ptr<TSSection>& section) const
{
    return section && !section->identifier().isEmpty() && !isCoverStories(section, coverStoriesSection())
        && !listHolds(mutableTOCSections_, section);
}

void TSUser::addTOCSections(const SectionList& sections)
{
    TS_ASSERT_MAIN_THREAD();
    addTOCSections(sections, false);
}

void TSUser::addTOCSections(const SectionList& sections, bool fromStateRestore)
{
    TS_ASSERT_MAIN_THREAD();
    const auto cover = coverStoriesSection();
    // Sections without an identifier are let in only while loading or resetting and on a detached
    // user; the next load drops them.
    const bool requireIdentifier = isCurrentUser() && !isDuringInit_ && !isDuringReset_;
    SectionList accepted;
    for (const auto& section : sections) {
        if (!section) {
            TS_LOG_WARNING(QStringLiteral("Trying to add non-section of type nil to the TOC"));
            continue;
        }
        if (requireIdentifier && section->identifier().isEmpty()) {
            TS_ASSERTION_FAILURE(
                platform::format(QStringLiteral("Tried to add section with 0-length identifier: %@\n%@"),
                    section->description(), platform::Logger::callStack()));
            continue;
        }
        if (isCoverStories(section, cover)) {
            TS_LOG_WARNING(QStringLiteral("Trying to add cover stories section to TOC."));
            continue;
        }
        if (listHolds(mutableTOCSections_, section)) {
            TS_LOG_WARNING(QStringLiteral("Trying to add section already on the TOC."));
            continue;
        }
        accepted.push_back(section);
    }
    if (accepted.empty())
        return;
    mutableTOCSections_.insert(mutableTOCSections_.end(), accepted.begin(), accepted.end());
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sectionsValue(accepted));
    info.set(QStringLiteral("isFromStateRestore"), platform::Value(fromStateRestore));
    postNotification(kTSUserDidAddTOCSectionsNotification, info.build());
}

void TSUser::addTOCSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (isCoverStories(section, coverStoriesSection())) {
        setCoverStoriesHidden(false);
        return;
    }
    addTOCSections(section ? SectionList { section } : SectionList {});
}

void TSUser::removeTOCSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    if (isCoverStories(section, coverStoriesSection())) {
        setCoverStoriesHidden(true);
        return;
    }
    if (!listHolds(mutableTOCSections_, section))
        return;
    std::erase_if(mutableTOCSections_, [&](const auto& entry) { return tocSectionsEqual(entry, section); });
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sectionsValue({ section }));
    postNotification(kTSUserDidRemoveTOCSectionNotification, info.build());
}

void TSUser::removeTOCSections(const SectionList& sections)
{
    TS_ASSERT_MAIN_THREAD();
    // Only the sections actually removed are announced: an announcement of nothing would still send
    // the user state to the server.
    SectionList removed;
    for (const auto& section : sections) {
        if (!section || !listHolds(mutableTOCSections_, section))
            continue;
        std::erase_if(
            mutableTOCSections_, [&](const auto& entry) { return tocSectionsEqual(entry, section); });
        removed.push_back(section);
    }
    if (removed.empty() || !shouldSaveAndNotify())
        return;
    tryDeferredSave();
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sectionsValue(removed));
    postNotification(kTSUserDidRemoveTOCSectionNotification, info.build());
}

void TSUser::removeTOCSectionWithIdentifier(const QString& identifier)
{
    if (auto section = tocSectionForIdentifier(identifier))
        removeTOCSection(section);
}

void TSUser::moveSection(const std::shared_ptr<TSSection>& section, std::uint32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    moveSectionIdentifier(section ? section->identifier() : QString(), index);
}

void TSUser::moveSectionIdentifier(const QString& identifier, std::uint32_t index)
{
    const auto section = tocSectionForIdentifier(identifier);
    if (!section) {
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Couldn't find a section for section identifier: %@"), identifier));
        return;
    }
    const bool phone = isPhone();
    const auto cover = coverStoriesSection();
    const std::size_t count = mutableTOCSections_.size();
    std::size_t coverIndex = count;
    for (std::size_t i = 0; cover && i < count; ++i)
        if (isCoverStories(mutableTOCSections_[i], cover)) {
            coverIndex = i;
            break;
        }
    const bool coverFound = coverIndex < count;

    std::size_t target = index;
    // On a phone the cover stories keep their place: the other sections move around them.
    if (phone && coverFound && target >= coverIndex)
        ++target;
    if (target > count - 1)
        target = count - 1;
    const std::size_t current = indexOf(mutableTOCSections_, section);
    if (current == target)
        return;
    auto held = mutableTOCSections_[current];
    mutableTOCSections_.erase(mutableTOCSections_.begin() + static_cast<std::ptrdiff_t>(current));
    mutableTOCSections_.insert(
        mutableTOCSections_.begin() + static_cast<std::ptrdiff_t>(target), std::move(held));
    if (phone && coverFound) {
        const std::size_t now = indexOf(mutableTOCSections_, cover);
        if (now != coverIndex && now < count) {
            auto coverEntry = mutableTOCSections_[now];
            mutableTOCSections_.erase(mutableTOCSections_.begin() + static_cast<std::ptrdiff_t>(now));
            mutableTOCSections_.insert(
                mutableTOCSections_.begin() + static_cast<std::ptrdiff_t>(coverIndex), std::move(coverEntry));
        }
    }
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    postNotification(kTSUserDidReorderTOCSectionNotification);
}

void TSUser::updateTOCSectionOrderFromSections(const SectionList& sections)
{
    TS_ASSERT_MAIN_THREAD();
    const platform::OrderedSet<std::shared_ptr<TSSection>> local(
        mutableTOCSections_.begin(), mutableTOCSections_.end());
    const platform::OrderedSet<std::shared_ptr<TSSection>> server(sections.begin(), sections.end());
    bool same = local.size() == server.size();
    for (const auto& section : server)
        same = same && local.contains(section);
    if (!same) {
        TS_ASSERTION_FAILURE(QStringLiteral("Server and client sections don't match!"));
        TS_LOG_ERROR(QStringLiteral("Server and client sections don't match!"));
        return;
    }
    const auto current = currentUserIfLoaded();
    const TSUser& owner = current ? *current : *this;
    SectionList order;
    for (const auto& section : server) {
        // The local objects stay; the server's only give the order.
        auto held = section ? owner.tocSectionForIdentifier(section->identifier()) : nullptr;
        if (held && !listHolds(order, held))
            order.push_back(std::move(held));
    }
    if (order.size() != mutableTOCSections_.size())
        return;
    if (std::equal(order.begin(), order.end(), mutableTOCSections_.begin(), tocSectionsEqual))
        return;
    mutableTOCSections_ = std::move(order);
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    postNotification(kTSUserDidReorderTOCSectionNotification);
}

void TSUser::removeTOCSectionWithZeroLengthIdentifiers()
{
    std::erase(mutableTOCSections_, nullptr);
    SectionList empty;
    for (const auto& section : mutableTOCSections_)
        if (section->identifier().isEmpty())
            empty.push_back(section);
    for (const auto& section : empty) {
        // Sections without identifier compare by their page key, which may match nothing: remove the
        // object itself too.
        removeTOCSection(section);
        std::erase(mutableTOCSections_, section);
    }
}

void TSUser::setCoverStoriesHidden(bool hidden)
{
    if (hidden == coverStoriesHidden_)
        return;
    coverStoriesHidden_ = hidden;
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    const auto cover = coverStoriesSection();
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sectionsValue(cover ? SectionList { cover } : SectionList {}));
    postNotification(
        hidden ? kTSUserDidRemoveTOCSectionNotification : kTSUserDidAddTOCSectionsNotification, info.build());
}

// --- Following
// ----------------------------------------------------------------------------------------------

void TSUser::followSectionsOnServerOrAddToTOC(const SectionList& sections)
{
    TS_ASSERT_MAIN_THREAD();
    if (sections.empty())
        return;
    SectionList onServer;
    SectionList toTOC;
    for (const auto& section : sections)
        (section && section->shouldFollowOnServer() ? onServer : toTOC).push_back(section);
    followSectionsOnServer(onServer);
    addTOCSections(toTOC);
}

void TSUser::followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>& section)
{
    followSectionsOnServerOrAddToTOC(section ? SectionList { section } : SectionList {});
}

void TSUser::followSectionsOnServer(const SectionList& sections)
{
    changeFollowingOnServer(sections, true);
}

void TSUser::followSectionOnServer(const std::shared_ptr<TSSection>& section)
{
    followSectionsOnServer(section ? SectionList { section } : SectionList {});
}

void TSUser::unfollowSectionsOnServerOrRemoveFromTOC(const SectionList& sections)
{
    TS_ASSERT_MAIN_THREAD();
    if (sections.empty())
        return;
    SectionList onServer;
    SectionList fromTOC;
    for (const auto& section : sections)
        (section && section->shouldFollowOnServer() ? onServer : fromTOC).push_back(section);
    unfollowSectionsOnServer(onServer);
    removeTOCSections(fromTOC);
}

void TSUser::unfollowSectionOnServerOrRemoveFromTOC(const std::shared_ptr<TSSection>& section)
{
    unfollowSectionsOnServerOrRemoveFromTOC(section ? SectionList { section } : SectionList {});
}

void TSUser::unfollowSectionsOnServer(const SectionList& sections)
{
    changeFollowingOnServer(sections, false);
}

void TSUser::unfollowSectionOnServer(const std::shared_ptr<TSSection>& section)
{
    unfollowSectionsOnServer(section ? SectionList { section } : SectionList {});
}

void TSUser::changeFollowingOnServer(const SectionList& sections, bool follow)
{
    if (sections.empty())
        return;
    if (const auto& sender = followRequestSender())
        sender(*this, sections, follow);
    if (!shouldSaveAndNotify())
        return;
    // Shown as (un)followed at once; the social controller deals with the server's answer.
    for (const auto& section : sections)
        if (section)
            TSSection::updateAllInstancesOfSectionWithIdentifier(section->identifier(),
                platform::Value::Dictionary { { QStringLiteral("isFollowingAuthor"), follow } }.build());
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sectionsValue(sections));
    postNotification(follow ? kTSUserDidFollowSectionsOnServerNotification
                            : kTSUserDidUnfollowSectionsOnServerNotification,
        info.build());
}

bool TSUser::isFollowingSection(const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return false;
    if (section->shouldFollowOnServer())
        return section->isTessaryProfileFollowedByCurrentUser();
    return tocSectionForIdentifier(section->identifier()) != nullptr;
}
