#pragma once

#include <functional>
#include <memory>

class TSGridActionSheet;
class TSGridActionSheetSection;
class TSPopoverController;

// The send-to-friends education card that both roots put above an item sheet's share buttons while
// the person has not yet dismissed it: a header section holding a TSEducationHeaderView. Closing the
// card gives the share buttons their title back, takes the card's rows out of the sheet, fits the
// popover to what is left and remembers that the card was dismissed.
class TSSendToFriendEducation {
public:
    using PopoverProvider = std::function<std::shared_ptr<TSPopoverController>()>;

    // The card's section for a sheet; the share section loses its title and divider while the card
    // shows. The card holds the sheet and itself weakly and the share section strongly. Without a
    // popover provider the popover keeps its size when the card goes (a sheet that fills the screen).
    static std::shared_ptr<TSGridActionSheetSection> makeSection(
        const std::shared_ptr<TSGridActionSheet>& sheet,
        const std::shared_ptr<TSGridActionSheetSection>& share, PopoverProvider popover = {});
    // What the card's close button does.
    static void dismiss(const std::shared_ptr<TSGridActionSheet>& sheet,
        const std::shared_ptr<TSGridActionSheetSection>& education,
        const std::shared_ptr<TSGridActionSheetSection>& share,
        const std::shared_ptr<TSPopoverController>& popover);
    // A sheet holding the card is about to show: count one more showing.
    static void noteSheetPresented(const TSGridActionSheet& sheet);
};
