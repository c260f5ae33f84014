#pragma once

#include <memory>

class TSCurrentUser;
class TSItem;
class TSUserAccount;

// What the user's own likes, shares and comments share when they are made on the device: the user's
// account on the item's social service (null without one, or without a user), and a draft that
// carries that account's author, the account's service and the time of the action.
std::shared_ptr<TSUserAccount> TSAccountForSocialAction(
    const TSItem& item, const std::shared_ptr<TSCurrentUser>& user);
void TSFillDraftSocialItem(TSItem& draft, const std::shared_ptr<TSUserAccount>& account);
