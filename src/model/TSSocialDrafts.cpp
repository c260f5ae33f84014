/*
 * Provides the two steps behind a draft of the user's own social action: find the account on the
 * item's service, then stamp the draft from it. Without a user there is no account, and without an
 * account the draft is given a null service name.
 */
#include "model/TSSocialDrafts.h"

#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSItem.h"
#include "model/TSUserAccount.h"
#include "platform/base/Date.h"

std::shared_ptr<TSUserAccount> TSAccountForSocialAction(
    const TSItem& item, const std::shared_ptr<TSCurrentUser>& user)
{
    return user ? user->accountWithName(item.socialServiceName()) : nullptr;
}

void TSFillDraftSocialItem(TSItem& draft, const std::shared_ptr<TSUserAccount>& account)
{
    // The author shows the account's own avatar, which stays the account's.
    draft.setAuthorSharingImage(TSAuthor::authorFromAccount(account));
    draft.setPostedDate(platform::Date::now());
    draft.setServiceName(account ? account->serviceName() : QString());
}
