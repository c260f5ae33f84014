/*
 * Defines the interface's virtual destructor out of line, for deletion through base pointers.
 */
#include "model/TSUserAccount.h"

TSUserAccount::~TSUserAccount() = default;
