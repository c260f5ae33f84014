/*
 * Refreshes the picker's account sections whenever a user account signs in or out or the user is
 * reset.
 */
#include "phone/guide/TSNanoAccountPickerViewController.h"

#include "guide/TSContentGuideDataSource.h"

#include "model/TSSectionGroupList.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"

TSNanoAccountPickerViewController::TSNanoAccountPickerViewController()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callbacks capture a bare this, so the observations must not outlive the picker.
    for (const auto& name : { kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification,
             kTSUserDidResetNotification })
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { updateAccountsSectionGroupList(); }));
}

void TSNanoAccountPickerViewController::updateAccountsSectionGroupList()
{
    if (!dataSource_)
        return;
    auto list = dataSource_->accountsSectionGroupList();
    if (!list)
        return;
    // The fresh list takes over the parent section before it replaces the current one.
    if (const auto current = sectionList())
        list->setParentSection(current->parentSection());
    setSectionList(list);
}
