#include "user/TSUser.h"

#include "platform/base/UserDefaults.h"

QStringList TSUser::allHiddenMagazineIdentifiers() const
{
    QStringList identifiers;
    for (const auto& identifier : mutableHiddenMagazineIdentifiers_)
        identifiers.append(identifier);
    return identifiers;
}

bool TSUser::isMagazineIdentifierHidden(const QString& identifier) const
{
    return !identifier.isEmpty() && mutableHiddenMagazineIdentifiers_.contains(identifier);
}

void TSUser::saveMutedAuthors()
{
    const auto store = platform::UserDefaults::standard();
    store->setObject(
        kMutedAuthorsKey, platform::Value::Array(mutableGloballyMutedAuthors_.elements()).build());
    platform::Value::Dictionary perSection;
    for (const auto& [identifier, authors] : mutableMutedAuthorsForSectionIdentifiers_)
        if (authors && !authors->isEmpty())
            perSection.set(identifier, platform::Value::Array(authors->elements()).build());
    store->setObject(kMutedAuthorsForSectionIdentifiersKey, perSection.build());
}

void TSUser::saveHiddenURLStrings()
{
    platform::Value::Array array;
    for (const auto& string : mutableHiddenURLStrings_)
        array.append(string);
    platform::UserDefaults::standard()->setObject(kHiddenURLStringsKey, array.build());
}

void TSUser::saveHiddenMagazineIdentifiers()
{
    platform::Value::Array array;
    for (const auto& string : mutableHiddenMagazineIdentifiers_)
        array.append(string);
    platform::UserDefaults::standard()->setObject(kHiddenMagazineIdentifiersKey, array.build());
}
