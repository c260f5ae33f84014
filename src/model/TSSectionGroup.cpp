#include "model/TSSectionGroup.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "platform/base/KeyTable.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"

#include <algorithm>

using platform::Value;

namespace {

// The keys of a group's server form, cache form and archive, written once.
enum class GroupKey {
    GroupId,
    DisplayName,
    Title,
    Summary,
    Description,
    ImageURL,
    ShowInline,
    IsAccountsGroup,
    RenderHints,
    Strategy,
    ImpressionValue,
    ProfileSectionLink,
    Sections,
    Count_
};

constexpr platform::KeyRow<GroupKey> kGroupKeyRows[] = {
    { GroupKey::GroupId, "groupid" },
    { GroupKey::DisplayName, "displayName" },
    { GroupKey::Title, "title" },
    { GroupKey::Summary, "summary" },
    { GroupKey::Description, "description" },
    { GroupKey::ImageURL, "imageURL" },
    { GroupKey::ShowInline, "showInline" },
    { GroupKey::IsAccountsGroup, "isAccountsGroup" },
    { GroupKey::RenderHints, "renderHints" },
    { GroupKey::Strategy, "strategy" },
    { GroupKey::ImpressionValue, "impressionValue" },
    { GroupKey::ProfileSectionLink, "profileSectionLink" },
    { GroupKey::Sections, "sections" },
};
static_assert(platform::isKeyTable(kGroupKeyRows, GroupKey::Count_));

const QString& keyOf(GroupKey key)
{
    static const platform::KeyTable<GroupKey, std::size(kGroupKeyRows)> table(kGroupKeyRows);
    return table.name(key);
}

bool sectionGroupContainsEqual(
    const std::vector<std::shared_ptr<TSSection>>& sections, const TSSection& section)
{
    return std::any_of(sections.begin(), sections.end(),
        [&](const std::shared_ptr<TSSection>& other) { return other && other->isEqual(section); });
}

// A string value only; anything else (null included) is absent.
QString stringOnly(const Value& dictionary, const QString& key)
{
    const Value value = dictionary.value(key);
    return value.isString() ? value.toString() : QString();
}

QString sectionListText(const std::vector<std::shared_ptr<TSSection>>& sections, bool condensed)
{
    QStringList parts;
    for (const auto& section : sections)
        parts.append(section ? (condensed ? section->condensedDescription() : section->description())
                             : QStringLiteral("(null)"));
    return QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

TSSectionGroup::TSSectionGroup()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name :
        { kTSUserDidHideMagazineIdentifierNotification, kTSUserDidUnhideMagazineIdentifierNotification })
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { clearSectionsToDisplayCache(); }));
}

std::shared_ptr<TSSectionGroup> TSSectionGroup::selfPointer()
{
    return std::static_pointer_cast<TSSectionGroup>(weak_from_this().lock());
}

std::shared_ptr<TSSectionGroup> TSSectionGroup::groupFromDict(const Value& dictionary)
{
    auto group = std::make_shared<TSSectionGroup>();
    for (const QString& key : { keyOf(GroupKey::GroupId), QStringLiteral("groupId"), QStringLiteral("id") }) {
        const QString identifier = stringOnly(dictionary, key);
        if (!identifier.isEmpty()) {
            group->identifier_ = identifier;
            break;
        }
    }
    group->displayName_ = stringForKey(dictionary, keyOf(GroupKey::Title));
    group->imageURLString_ = stringForKey(dictionary, keyOf(GroupKey::ImageURL));
    group->showInline_ = boolForKey(dictionary, keyOf(GroupKey::ShowInline), false);
    group->summary_ = stringOnly(dictionary, keyOf(GroupKey::Description));
    group->renderHints_ = safeObjectForKey(dictionary, keyOf(GroupKey::RenderHints));
    if (dictionary.contains(keyOf(GroupKey::Strategy)))
        group->strategy_ = stringOnly(dictionary, keyOf(GroupKey::Strategy));
    if (dictionary.contains(keyOf(GroupKey::ImpressionValue)))
        group->impressionValue_ = stringOnly(dictionary, keyOf(GroupKey::ImpressionValue));
    return group;
}

std::shared_ptr<TSSectionGroup> TSSectionGroup::groupWithSectionsFromDict(const Value& dictionary)
{
    auto group = groupFromDict(dictionary);
    group->addSectionDicts(dictionary.value(keyOf(GroupKey::Sections)));
    return group;
}

std::shared_ptr<TSSectionGroup> TSSectionGroup::createWithCachedDictionary(const Value& dictionary)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->identifier_ = stringForKey(dictionary, keyOf(GroupKey::GroupId));
    group->displayName_ = stringForKey(dictionary, keyOf(GroupKey::DisplayName));
    group->imageURLString_ = stringForKey(dictionary, keyOf(GroupKey::ImageURL));
    group->showInline_ = boolForKey(dictionary, keyOf(GroupKey::ShowInline), false);
    group->summary_ = stringForKey(dictionary, keyOf(GroupKey::Summary));
    if (const Value hints = dictionary.value(keyOf(GroupKey::RenderHints)); hints.isArray())
        group->renderHints_ = hints;
    group->strategy_ = stringForKey(dictionary, keyOf(GroupKey::Strategy));
    group->impressionValue_ = stringForKey(dictionary, keyOf(GroupKey::ImpressionValue));
    if (const Value link = dictionary.value(keyOf(GroupKey::ProfileSectionLink)); link.isDictionary())
        group->profileSectionLink_ = TSModelObject::createWithDictionary<TSSectionLink>(link);
    if (const Value sections = dictionary.value(keyOf(GroupKey::Sections)); sections.isArray())
        group->addSectionDicts(sections);
    return group;
}

Value TSSectionGroup::dictionaryToCache() const
{
    Value::Dictionary out;
    setObjectOrNil(out, identifier_, keyOf(GroupKey::GroupId));
    setObjectOrNil(out, displayName_, keyOf(GroupKey::DisplayName));
    setObjectOrNil(out, imageURLString_, keyOf(GroupKey::ImageURL));
    setBool(out, showInline_, keyOf(GroupKey::ShowInline));
    setObjectOrNil(out, summary_, keyOf(GroupKey::Summary));
    setObjectOrNil(out, renderHints_, keyOf(GroupKey::RenderHints));
    setObjectOrNil(out, strategy_, keyOf(GroupKey::Strategy));
    setObjectOrNil(out, impressionValue_, keyOf(GroupKey::ImpressionValue));
    if (profileSectionLink_)
        out.set(keyOf(GroupKey::ProfileSectionLink), profileSectionLink_->dictionaryValue());
    Value::Array sections;
    for (const auto& section : sections_)
        sections.append(section->dictionaryValue());
    out.set(keyOf(GroupKey::Sections), std::move(sections).build());
    return std::move(out).build();
}

void TSSectionGroup::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(identifier_, keyOf(GroupKey::GroupId));
    coder.encodeString(displayName_, keyOf(GroupKey::DisplayName));
    coder.encodeString(summary_, keyOf(GroupKey::Summary));
    coder.encodeString(imageURLString_, keyOf(GroupKey::ImageURL));
    coder.encodeBool(showInline_, keyOf(GroupKey::ShowInline));
    coder.encodeBool(isAccountsGroup_, keyOf(GroupKey::IsAccountsGroup));
    coder.encodeObjectArray(sections_, keyOf(GroupKey::Sections));
    // Hints come from the server unchecked; only property-list data can be archived.
    if (platform::PropertyList::isValidPropertyList(renderHints_))
        coder.encodeValue(renderHints_, keyOf(GroupKey::RenderHints));
    coder.encodeString(strategy_, keyOf(GroupKey::Strategy));
    coder.encodeString(impressionValue_, keyOf(GroupKey::ImpressionValue));
    coder.encodeObject(profileSectionLink_.get(), keyOf(GroupKey::ProfileSectionLink));
}

bool TSSectionGroup::initWithCoder(platform::KeyedUnarchiver& coder)
{
    identifier_ = coder.decodeString(keyOf(GroupKey::GroupId));
    displayName_ = coder.decodeString(keyOf(GroupKey::DisplayName));
    summary_ = coder.decodeString(keyOf(GroupKey::Summary));
    imageURLString_ = coder.decodeString(keyOf(GroupKey::ImageURL));
    showInline_ = coder.decodeBool(keyOf(GroupKey::ShowInline));
    isAccountsGroup_ = coder.decodeBool(keyOf(GroupKey::IsAccountsGroup));
    setSections(coder.decodeObjectArray<TSSection>(keyOf(GroupKey::Sections)));
    renderHints_ = coder.decodeValue(keyOf(GroupKey::RenderHints));
    strategy_ = coder.decodeString(keyOf(GroupKey::Strategy));
    impressionValue_ = coder.decodeString(keyOf(GroupKey::ImpressionValue));
    profileSectionLink_ = coder.decodeObjectOfClass<TSSectionLink>(keyOf(GroupKey::ProfileSectionLink));
    return !coder.hasFailed();
}

std::shared_ptr<TSSection> TSSectionGroup::sectionAtIndex(std::size_t index) const
{
    return index < sections_.size() ? sections_[index] : nullptr;
}

void TSSectionGroup::addSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    sections_.push_back(section);
    section->setParentGroup(selfPointer());
    clearSectionsToDisplayCache();
}

void TSSectionGroup::addSections(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    for (const auto& section : sections)
        addSection(section);
}

void TSSectionGroup::addSectionDict(const Value& dictionary)
{
    addSection(TSModelObject::createWithDictionary<TSSection>(dictionary));
}

void TSSectionGroup::addSectionDicts(const Value& dictionaries)
{
    for (const Value& dictionary : dictionaries.elements())
        addSectionDict(dictionary);
}

void TSSectionGroup::insertSection(const std::shared_ptr<TSSection>& section, std::size_t index)
{
    if (!section)
        return;
    sections_.insert(
        sections_.begin() + static_cast<std::ptrdiff_t>(std::min(index, sections_.size())), section);
    section->setParentGroup(selfPointer());
    clearSectionsToDisplayCache();
}

void TSSectionGroup::removeSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    if (section->parentGroup().get() == this)
        section->setParentGroup(nullptr);
    std::erase_if(sections_, [&](const std::shared_ptr<TSSection>& s) { return s && s->isEqual(*section); });
    clearSectionsToDisplayCache();
}

void TSSectionGroup::removeSections(std::vector<std::shared_ptr<TSSection>> sections)
{
    for (const auto& section : sections)
        removeSection(section);
}

void TSSectionGroup::removeLastSection()
{
    if (!sections_.empty())
        removeSection(sections_.back());
}

void TSSectionGroup::moveSection(const std::shared_ptr<TSSection>& section, std::size_t index)
{
    clearSectionsToDisplayCache();
    if (!section || !sectionGroupContainsEqual(sections_, *section))
        return;
    std::erase_if(sections_, [&](const std::shared_ptr<TSSection>& s) { return s && s->isEqual(*section); });
    sections_.insert(
        sections_.begin() + static_cast<std::ptrdiff_t>(std::min(index, sections_.size())), section);
    section->setParentGroup(selfPointer());
}

void TSSectionGroup::setSections(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    if (&sections == &sections_)
        return;
    // The pickers reorder favourites by setting the new order: it is taken as given. Sections that
    // leave the group lose their link to it; the others point here.
    const auto self = selfPointer();
    for (const auto& old : sections_)
        if (old && std::find(sections.begin(), sections.end(), old) == sections.end()
            && old->parentGroup().get() == this)
            old->setParentGroup(nullptr);
    std::vector<std::shared_ptr<TSSection>> next;
    next.reserve(sections.size());
    for (const auto& section : sections) {
        if (!section)
            continue;
        next.push_back(section);
        section->setParentGroup(self);
    }
    sections_ = std::move(next);
    clearSectionsToDisplayCache();
}

std::vector<std::shared_ptr<TSSection>> TSSectionGroup::sectionsToDisplay()
{
    return sectionsToDisplayWithFolders(true);
}

std::vector<std::shared_ptr<TSSection>> TSSectionGroup::sectionsToDisplayWithFolders(bool withFolders)
{
    if (!displayList_) {
        const auto user = TSCurrentUser::current();
        if (user && !user->allHiddenMagazineIdentifiers().isEmpty()) {
            std::vector<std::shared_ptr<TSSection>> shown;
            for (const auto& section : sections_)
                if (!user->isMagazineIdentifierHidden(section->identifier()))
                    shown.push_back(section);
            displayList_ = std::move(shown);
        } else {
            displayList_ = sections_;
        }
    }
    if (withFolders)
        return *displayList_;
    std::vector<std::shared_ptr<TSSection>> leaves;
    for (const auto& section : sections_)
        if (!section->subSectionList())
            leaves.push_back(section);
    return leaves;
}

Value TSSectionGroup::renderHintOfType(const QString& typeWord) const
{
    for (const Value& hint : renderHints_.elements()) {
        const Value type = hint.value(QStringLiteral("type"));
        if (type.isString() && type.toString().startsWith(typeWord))
            return hint;
    }
    return Value();
}

bool TSSectionGroup::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* group = dynamic_cast<const TSSectionGroup*>(&other);
    if (!group || group->sections_.size() != sections_.size())
        return false;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!platform::objectsEqual(sections_[i].get(), group->sections_[i].get()))
            return false;
    return true;
}

std::size_t TSSectionGroup::hash() const
{
    std::size_t hash = sections_.size();
    for (const auto& section : sections_)
        hash = hash * 31 + (section ? section->hash() : 0);
    return hash;
}

QString TSSectionGroup::description() const
{
    const auto yesNo = [](bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); };
    return platform::Object::description()
        + QStringLiteral(" id=%1; displayName=%2; imageURLString=%3; showInline=%4; isAccountsGroup=%5;")
              .arg(identifier_, displayName_, imageURLString_, yesNo(showInline_), yesNo(isAccountsGroup_))
        + QStringLiteral(" renderHints=%1; strategy=%2; impressionValue=%3; sections=%4;")
              .arg(renderHints_.debugDescription(), strategy_, impressionValue_,
                  sectionListText(sections_, false));
}

QString TSSectionGroup::condensedDescription() const
{
    return platform::Object::description()
        + QStringLiteral(" displayName=%1; sections=%2;").arg(displayName_, sectionListText(sections_, true));
}
