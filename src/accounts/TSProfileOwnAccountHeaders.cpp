/*
 * Makes the header of the own profile screen and routes its buttons. One shared object serves all
 * screens, so it keeps weak pairs of header and screen, and of form and screen, and looks up the
 * sender in them to learn where a press belongs. Section, create and sign-in presses go on to the
 * screen's delegate; edit presents a form, whose end closes it and reloads the screen.
 */
#include "accounts/TSProfileOwnAccountHeaders.h"

#include "profiles/TSProfileViewController.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/ui/NavigationController.h"

#include <algorithm>

void TSProfileOwnAccountHeaders::install()
{
    TSProfileHeaderViews::setShared(std::make_shared<TSProfileOwnAccountHeaders>());
}

void TSProfileOwnAccountHeaders::uninstall()
{
    TSProfileHeaderViews::setShared(nullptr);
}

std::shared_ptr<platform::View> TSProfileOwnAccountHeaders::ownAccountHeaderViewForProfileScreen(
    TSProfileViewController& screen)
{
    // Pairs with either end gone are dropped whenever a new header is made, which keeps the list
    // from growing as screens come and go.
    std::erase_if(
        headers_, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    auto header = TSTessaryAccountTableHeaderView::create();
    header->setShouldShowBio(true);
    // The first cast goes from the shared base down to this class, the second up to the delegate
    // interface, because the two bases are unrelated to each other.
    header->setDelegate(std::static_pointer_cast<TSTessaryAccountTableHeaderViewDelegate>(
        std::static_pointer_cast<TSProfileOwnAccountHeaders>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    // The list keeps neither end alive, so the caller must hold the returned header.
    headers_.emplace_back(header, platform::Object::weakFrom(&screen));
    return header;
}

std::shared_ptr<TSProfileViewController> TSProfileOwnAccountHeaders::screenOf(
    const TSTessaryAccountTableHeaderView& header)
{
    // Matches by identity. An expired header locks to null, which can never equal the address of a
    // live one. No match, or a screen that is gone, gives null.
    const auto found = std::find_if(headers_.begin(), headers_.end(),
        [&](const auto& entry) { return entry.first.lock().get() == &header; });
    return found == headers_.end() ? nullptr : found->second.lock();
}

void TSProfileOwnAccountHeaders::tessaryAccountTableHeaderViewDidPressEdit(
    TSTessaryAccountTableHeaderView& header)
{
    const auto screen = screenOf(header);
    const auto user = TSUser::currentUserIfLoaded();
    const auto account = user ? user->tessaryAccount() : nullptr;
    // The account is read at the moment of the press, so someone who has signed out since the
    // header was drawn gets no form.
    if (!screen || !account)
        return;
    auto form = TSTessaryAccountSetupViewController::create();
    form->setFromContextString(QStringLiteral("profile"));
    form->setExistingAccount(account);
    form->setDelegate(std::static_pointer_cast<TSTessaryAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSProfileOwnAccountHeaders>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    std::erase_if(forms_, [](const auto& entry) { return entry.first.expired(); });
    // Noted before presenting, so that the finish call can find its screen.
    forms_.emplace_back(form, screen);
    screen->presentViewController(platform::NavigationController::create(form), true);
}

void TSProfileOwnAccountHeaders::tessaryAccountTableHeaderViewDidPressProfileButtonForSection(
    TSTessaryAccountTableHeaderView& header, const std::shared_ptr<TSSection>& section)
{
    const auto screen = screenOf(header);
    const auto delegate = screen ? screen->delegate() : nullptr;
    // An account without a profile section has nothing to open.
    if (delegate && section)
        delegate->profileViewControllerDidPickSection(*screen, section, QString());
}

void TSProfileOwnAccountHeaders::tessaryAccountTableHeaderViewDidPressCreateAccount(
    TSTessaryAccountTableHeaderView& header)
{
    const auto screen = screenOf(header);
    // Covers both a header with no known screen and a screen without a delegate; either way the
    // press does nothing.
    if (const auto delegate = screen ? screen->delegate() : nullptr)
        delegate->profileViewControllerDidPressCreate(*screen);
}

void TSProfileOwnAccountHeaders::tessaryAccountTableHeaderViewDidPressSignIn(
    TSTessaryAccountTableHeaderView& header)
{
    const auto screen = screenOf(header);
    if (const auto delegate = screen ? screen->delegate() : nullptr)
        delegate->profileViewControllerDidPressSignIn(*screen);
}

void TSProfileOwnAccountHeaders::tessaryAccountSignUpViewControllerDidFinish(
    TSTessaryAccountSetupViewController& form, bool)
{
    const auto found = std::find_if(
        forms_.begin(), forms_.end(), [&](const auto& entry) { return entry.first.lock().get() == &form; });
    // A form is forgotten as soon as it finishes, so a second finish call ends here and does not
    // dismiss again.
    if (found == forms_.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator.
    const std::weak_ptr<TSProfileViewController> screen = found->second;
    forms_.erase(found);
    // The form's sheet goes from itself: the screen usually sits in a stack that presented it. The
    // screen then shows the saved profile.
    form.dismissViewController(true, [screen] {
        // The screen may go away while the sheet is closing; then there is nothing to reload.
        if (const auto strong = screen.lock())
            strong->reloadProfile();
    });
}
