#include "app/TSSendToFriendEducation.h"

#include "app/TSItemActionList.h"
#include "foundation/TSStringManager.h"
#include "notifications/TSEducationHeaderView.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/View.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSPopoverController.h"

namespace {

const QString kShownCountKey = QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown");
const QString kDismissedKey = QStringLiteral("PeerToPeerEducationHasBeenDismissed");

QString shareTitle()
{
    return TSLocString(QStringLiteral("ACTION_SHEET_SHARE_ON_GROUP_TITLE"));
}

} // namespace

std::shared_ptr<TSGridActionSheetSection> TSSendToFriendEducation::makeSection(
    const std::shared_ptr<TSGridActionSheet>& sheet, const std::shared_ptr<TSGridActionSheetSection>& share,
    PopoverProvider popover)
{
    auto education = std::make_shared<TSGridActionSheetSection>();
    education->identifier = TSSendToFriendEducationHeaderViewGridActionSheetSectionIdentifier;
    education->style = TSGridActionSheetSectionStyleCustom;
    if (share) {
        share->title.clear();
        share->hideDividerLine = true;
    }
    auto header = std::make_shared<TSEducationHeaderView>(platform::Rect(0, 0, 320, 96));
    header->setTitle(TSLocString(QStringLiteral("SEND_TO_FRIEND_EDUCATION_TITLE")));
    header->setSubtitle(TSLocString(QStringLiteral("SEND_TO_FRIEND_EDUCATION_SUBTITLE")));
    header->setDismissButtonBlock([weakSheet = std::weak_ptr(sheet), weakEducation = std::weak_ptr(education),
                                      share, popover = std::move(popover)] {
        const auto sheet = weakSheet.lock();
        const auto education = weakEducation.lock();
        if (sheet && education)
            dismiss(sheet, education, share, popover ? popover() : nullptr);
    });
    education->customView = header;
    return education;
}

void TSSendToFriendEducation::dismiss(const std::shared_ptr<TSGridActionSheet>& sheet,
    const std::shared_ptr<TSGridActionSheetSection>& education,
    const std::shared_ptr<TSGridActionSheetSection>& share,
    const std::shared_ptr<TSPopoverController>& popover)
{
    if (share)
        share->title = shareTitle();
    if (sheet && education)
        sheet->removeRowsRelatedToSection(education);
    platform::View::animate(0.25, 0, platform::ViewAnimationOptionBeginFromCurrentState, [&] {
        if (!popover)
            return;
        const auto content = popover->contentViewController();
        if (const auto controller = std::dynamic_pointer_cast<TSGridActionSheetViewController>(content))
            controller->setContentSizeForViewInPopover(controller->popoverContentSize());
        if (content) {
            popover->setPopoverContentSize(content->contentSizeForViewInPopover(), false);
            content->view()->setNeedsLayout();
            content->view()->layoutIfNeeded();
        }
    });
    platform::UserDefaults::standard()->setBool(kDismissedKey, true);
}

void TSSendToFriendEducation::noteSheetPresented(const TSGridActionSheet& sheet)
{
    for (const auto& section : sheet.sections()) {
        if (section
            && section->identifier == TSSendToFriendEducationHeaderViewGridActionSheetSectionIdentifier) {
            const auto defaults = platform::UserDefaults::standard();
            defaults->setInteger(kShownCountKey, defaults->integerForKey(kShownCountKey) + 1);
            return;
        }
    }
}
