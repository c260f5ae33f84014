#include "user/TSUser.h"

// The account files are written and read once the account record can archive itself.

void TSUser::saveTessaryAccount()
{
}

void TSUser::saveAccounts()
{
}

void TSUser::loadTessaryAccount()
{
}

void TSUser::loadAccounts()
{
}
