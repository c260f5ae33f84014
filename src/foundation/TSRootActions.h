#pragma once

#include "platform/base/Action.h"
#include "platform/base/Range.h"
#include "platform/base/Responder.h"
#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class TSAd;
class TSEmbeddedWebItemView;
class TSItem;
class TSItemView;
class TSLabel;
class TSNanoTimelineItemView;
class TSSection;
class TSSectionLink;

namespace platform {
class Control;
class Object;
class View;
class ViewController;
} // namespace platform

// The @-mentions of a comment: the section each range of its text (UTF-16) names.
using TSRootMentionLinks = std::vector<std::pair<platform::Range, std::shared_ptr<TSSection>>>;

// The actions that views send up the responder chain for the installed root controller to answer, each
// spelled once: the constant every sender uses, the selector, the arguments, whether a send from a
// view on screen must find an answer while a root lives (Required: a send whose chain reaches the
// application unanswered asserts, see platform::RequiredActions), and which form's root answers it:
// Both, or only the Tablet's or the Phone's (whose views alone send it). This one table is what
// reaches either root. The rows declare the roots' answers, one pure virtual each, so a root that
// leaves one out does not compile: TSRootActionAnswers for the rows of both forms, which the common
// root registers (registerRootActions), and TSPadRootActionAnswers and TSNanoRootActionAnswers for
// each form's own, which that form's root registers (registerPadRootActions, registerNanoRootActions).
//
//   X(constant, answer, selector, signature, delivery, form)
//
// A row a device cannot answer, for want of something this platform has not (a push service, a crash
// reporter), still has its answer, which declines by name: the device root lists it among its
// declined answers with what the platform lacks.
#define TS_ROOT_ACTIONS(X)                                                                                   \
    /* Items and their authors. */                                                                           \
    X(kTSMarkItemReadIfNeeded, answerMarkItemReadIfNeeded,                                                   \
        "markItemReadIfNeeded:", void(std::shared_ptr<TSItem>), Required, Both)                              \
    X(kTSShowSectionForAuthorOfItem, answerShowSectionForAuthorOfItem,                                       \
        "showSectionForAuthorOfItem:", void(std::shared_ptr<TSItem>), Required, Both)                        \
    X(kTSFollowAuthorOfItem, answerFollowAuthorOfItem, "followAuthorOfItem:", void(std::shared_ptr<TSItem>), \
        Required, Both)                                                                                      \
    X(kTSConfirmMuteAuthorOfItem, answerConfirmMuteAuthorOfItem,                                             \
        "confirmMuteAuthorOfItem:inSection:", void(std::shared_ptr<TSItem>, std::shared_ptr<TSSection>),     \
        Required, Both)                                                                                      \
    X(kTSConfirmReportAuthorOfItem, answerConfirmReportAuthorOfItem,                                         \
        "confirmReportAuthorOfItem:", void(std::shared_ptr<TSItem>), Required, Both)                         \
    X(kTSOpenAuthorOfItemInThirdPartyApp, answerOpenAuthorOfItemInThirdPartyApp,                             \
        "openAuthorOfItemInThirdPartyApp:", void(std::shared_ptr<TSItem>), Required, Both)                   \
    X(kTSDisplayAuthorPopoverForTappedView, answerDisplayAuthorPopoverForTappedView,                         \
        "displayAuthorPopoverForTappedView:andAuthoredItem:",                                                \
        void(platform::View*, std::shared_ptr<TSItem>), Required, Both)                                      \
    /* Pages, popovers and web views. */                                                                     \
    X(kTSShowPopoverForContentViewController, answerShowPopoverForContentViewController,                     \
        "showPopoverForContentViewController:fromRect:inView:",                                              \
        void(std::shared_ptr<platform::ViewController>, platform::Rect, platform::View*), Required, Both)    \
    X(kTSDisplayWebViewWithURL, answerDisplayWebViewWithURL, "displayWebViewWithURL:", void(platform::URL),  \
        Required, Both)                                                                                      \
    X(kTSDisplayShoppingCartWithURL, answerDisplayShoppingCartWithURL,                                       \
        "displayShoppingCartWithURL:selectedItem:", void(platform::URL, std::shared_ptr<TSItem>), Required,  \
        Both)                                                                                                \
    X(kTSDisplayFullscreenHTML, answerDisplayFullscreenHTML, "displayFullscreenHTML:", void(QString),        \
        Required, Both)                                                                                      \
    /* The web container's close and flip buttons (the sender is the container): the screen that    */       \
    /* holds it answers the close before the root does.                                              */      \
    X(kTSCloseWebView, answerCloseWebView, "closeWebView:", void(platform::View*), Required, Both)           \
    X(kTSWebViewPickButtonTapped, answerWebViewPickButtonTapped,                                             \
        "webViewPickButtonTapped:", void(platform::View*), Required, Both)                                   \
    X(kTSTryAttachingOnDeckViewForItemView, answerTryAttachingOnDeckViewForItemView,                         \
        "tryAttachingOnDeckViewForItemView:", void(TSEmbeddedWebItemView*), Required, Tablet)                \
    X(kTSAddSectionFromWebContent, answerAddSectionFromWebContent,                                           \
        "addSectionFromWebContent:fromOwnDocument:", void(platform::URL, bool), Required, Both)              \
    X(kTSShowPreviousPage, answerShowPreviousPage, "showPreviousPage:", void(), Required, Both)              \
    X(kTSShowNextPage, answerShowNextPage, "showNextPage:", void(), Required, Both)                          \
    X(kTSPlaySlideshow, answerPlaySlideshow, "playSlideshow", void(), Required, Tablet)                      \
    X(kTSPauseSlideshow, answerPauseSlideshow, "pauseSlideshow", void(), Required, Tablet)                   \
    X(kTSUpdateStatusBarAppearance, answerUpdateStatusBarAppearance,                                         \
        "updateStatusBarAppearanceAnimated:", void(bool), Required, Both)                                    \
    /* Flipping into magazines. */                                                                           \
    X(kTSShowQuickPickUI, answerShowQuickPickUI, "showQuickPickUI:", void(platform::Control*), Required,     \
        Both)                                                                                                \
    X(kTSShowFlipToMagazineView, answerShowFlipToMagazineView,                                               \
        "showFlipToMagazineView:", void(platform::Control*), Required, Both)                                 \
    /* Sections, section covers and pageboxes. */                                                            \
    X(kTSShowSectionActionsForSection, answerShowSectionActionsForSection,                                   \
        "showSectionActionsForSection:fromRect:inView:animated:",                                            \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required, Both)             \
    X(kTSShowSectionShareActions, answerShowSectionShareActions,                                             \
        "showSectionShareActionsForSection:fromRect:inView:animated:",                                       \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required, Both)             \
    X(kTSShowSectionEditActions, answerShowSectionEditActions,                                               \
        "showSectionEditActionsForSection:fromRect:inView:animated:",                                        \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required, Both)             \
    X(kTSItemViewDidTapShowSection, answerItemViewDidTapShowSection,                                         \
        "itemView:didTapShowSection:", void(std::shared_ptr<TSSection>), Required, Both)                     \
    X(kTSItemViewDidTapShowProfileSection, answerItemViewDidTapShowProfileSection,                           \
        "itemView:didTapShowProfileSection:", void(TSItemView*, std::shared_ptr<TSSectionLink>), Required,   \
        Both)                                                                                                \
    X(kTSItemViewDidTapShowSidebar, answerItemViewDidTapShowSidebar,                                         \
        "itemViewDidTapShowSidebar:", void(TSItemView*), Required, Both)                                     \
    X(kTSItemViewDidTapSectionCoverItemView, answerItemViewDidTapSectionCoverItemView,                       \
        "itemViewDidTapSectionCoverItemView:", void(TSItemView*), Required, Both)                            \
    X(kTSAddContributorToMagazine, answerAddContributorToMagazine,                                           \
        "addContributor:toMagazine:", void(std::shared_ptr<TSSectionLink>, std::shared_ptr<TSSection>),      \
        Required, Both)                                                                                      \
    X(kTSShowMagazineContributors, answerShowMagazineContributors,                                           \
        "showMagazineContributorsViewForSectionCover:", void(std::shared_ptr<TSItem>), Required, Both)       \
    /* The magazines picker: asks, then deletes on the server; the block hears whether it did. */            \
    X(kTSTryDeleteMagazine, answerTryDeleteMagazine,                                                         \
        "tryDeleteMagazine:completionBlock:", void(std::shared_ptr<TSSection>, std::function<void(bool)>),   \
        Required, Both)                                                                                      \
    X(kTSShowMagazineLikes, answerShowMagazineLikes,                                                         \
        "showMagazineLikesViewForSectionCover:", void(std::shared_ptr<TSItem>), Required, Both)              \
    X(kTSShowMagazineComments, answerShowMagazineComments,                                                   \
        "showMagazineCommentsViewForSectionCover:", void(std::shared_ptr<TSItem>), Required, Both)           \
    X(kTSPresentInviteToContribute, answerPresentInviteToContribute,                                         \
        "presentInviteToContributeEmailViewControllerForMagazine:", void(std::shared_ptr<TSSection>),        \
        Required, Both)                                                                                      \
    /* The social buttons: the sender is the button, its context the item (or section). */                   \
    X(kTSLikeButtonTapped, answerLikeButtonTapped, "likeButtonTapped:", void(platform::Control*), Required,  \
        Both)                                                                                                \
    X(kTSUnlikeButtonTapped, answerUnlikeButtonTapped, "unlikeButtonTapped:", void(platform::Control*),      \
        Required, Both)                                                                                      \
    X(kTSShareButtonTapped, answerShareButtonTapped, "shareButtonTapped:", void(platform::Control*),         \
        Required, Both)                                                                                      \
    X(kTSReadLaterTapped, answerReadLaterTapped, "readLaterTapped:", void(platform::Control*), Required,     \
        Both)                                                                                                \
    X(kTSActionButtonTapped, answerActionButtonTapped, "actionButtonTapped:", void(platform::Control*),      \
        Required, Both)                                                                                      \
    X(kTSCommentButtonTapped, answerCommentButtonTapped, "commentButtonTapped:", void(platform::Control*),   \
        Required, Both)                                                                                      \
    X(kTSCommentaryButtonTapped, answerCommentaryButtonTapped,                                               \
        "commentaryButtonTapped:", void(platform::Control*), Required, Both)                                 \
    X(kTSHumanoidButtonTapped, answerHumanoidButtonTapped,                                                   \
        "humanoidButtonTapped:", void(platform::Control*), Required, Both)                                   \
    /* Comments: posting one (its @-mentions by text range), a comment's actions, signing in first. */       \
    X(kTSAddCommentViewDidPostComment, answerAddCommentViewDidPostComment,                                   \
        "addCommentView:didPostComment:", void(std::shared_ptr<TSItem>, QString, TSRootMentionLinks),        \
        Required, Both)                                                                                      \
    X(kTSShowCommentActionsForReplyItem, answerShowCommentActionsForReplyItem,                               \
        "showCommentActionsForReplyItem:onItem:fromView:",                                                   \
        void(std::shared_ptr<TSItem>, std::shared_ptr<TSItem>, platform::View*), Required, Both)             \
    X(kTSPresentAccountSetupForAction, answerPresentAccountSetupForAction,                                   \
        "presentAccountSetupControllerWithTarget:selector:object:forServiceNamed:",                          \
        void(QString, std::function<void()>), Required, Both)                                                \
    X(kTSShowSectionContainingSingleItem, answerShowSectionContainingSingleItem,                             \
        "showSectionContainingSingleItem:", void(std::shared_ptr<TSItem>), Required, Both)                   \
    /* The navigation bar's menu and search, and links in texts (which the views between may take). */       \
    X(kTSShowContentGuide, answerShowContentGuide, "showContentGuide:", void(platform::Object*), Required,   \
        Both)                                                                                                \
    X(kTSShowSettings, answerShowSettings, "showSettings:", void(platform::Control*), Required, Both)        \
    X(kTSPresentQuickSearchForSearchView, answerPresentQuickSearchForSearchView,                             \
        "presentQuickSearchForSearchView:presentKeyboard:", void(platform::Object*, bool), Required, Both)   \
    X(kAttributedLabelTappedURL, answerAttributedLabelTappedURL,                                             \
        "attributedLabel:tappedURL:rect:text:", void(TSLabel*, platform::URL, platform::Rect, QString),      \
        Optional, Both)                                                                                      \
    X(kAttributedLabelLongPressedURL, answerAttributedLabelLongPressedURL,                                   \
        "attributedLabel:longPressedURL:rect:text:", void(TSLabel*, platform::URL, platform::Rect, QString), \
        Optional, Both)                                                                                      \
    /* The small send button under an item (its mail to a friend), on the phone's pages and in the */        \
    /* audio controls and social card of both forms. */                                                      \
    X(kTSShowSendToFriendViewControllerForItem, answerShowSendToFriendViewControllerForItem,                 \
        "showSendToFriendViewControllerForItem:", void(std::shared_ptr<TSItem>), Required, Both)             \
    /* The phone's own: its timelines' pages, */                                                             \
    X(kTSHideUserFeedbackView, answerHideUserFeedbackView, "hideUserFeedbackView", void(), Required, Phone)  \
    X(kTSComposeButtonTappedInSection, answerComposeButtonTappedInSection,                                   \
        "composeButtonTappedInSection:", void(platform::Control*), Required, Phone)                          \
    X(kTSShowActionsForItem, answerShowActionsForItem, "showActionsForItem:fromRect:fromView:",              \
        void(std::shared_ptr<TSItem>, platform::Rect, platform::View*), Required, Phone)                     \
    /* (an ad or a promoted action leads to a web page, or to an ad's video) */                              \
    X(kTSTimelineItemViewDidNavigateToURL, answerTimelineItemViewDidNavigateToURL,                           \
        "timelineItemView:didNavigateToURL:", void(TSNanoTimelineItemView*, platform::URL), Required, Phone) \
    X(kTSTimelineItemViewDidNavigateToVideoURL, answerTimelineItemViewDidNavigateToVideoURL,                 \
        "timelineItemView:didNavigateToVideoURL:withAd:",                                                    \
        void(TSNanoTimelineItemView*, platform::URL, std::shared_ptr<TSAd>), Required, Phone)                \
    /* its first launch (a service's sign-in for a tile, the own account's sign-in and sign-up, with */      \
    /* where they were asked from) and its content guide (a new post). */                                    \
    X(kTSPresentFirstLaunchAccountSetupForServiceName, answerPresentFirstLaunchAccountSetupForServiceName,   \
        "presentFirstLaunchAccountSetupForServiceName:", void(QString), Required, Phone)                     \
    X(kTSPresentTessaryAccountLoginViewWithContextString,                                                    \
        answerPresentTessaryAccountLoginViewWithContextString,                                               \
        "presentTessaryAccountLoginViewWithContextString:", void(QString), Required, Phone)                  \
    X(kTSPresentTessaryAccountSetupViewWithContextString,                                                    \
        answerPresentTessaryAccountSetupViewWithContextString,                                               \
        "presentTessaryAccountSetupViewWithContextString:", void(QString), Required, Phone)                  \
    X(kTSComposeButtonTapped, answerComposeButtonTapped, "composeButtonTapped:", void(platform::Control*),   \
        Required, Phone)                                                                                     \
    /* The phone's web container closes the root's popover before the screen turns; an author       */       \
    /* popover closes it once its choice is made.                                                    */      \
    X(kTSDismissPopoverAnimated, answerDismissPopoverAnimated, "dismissPopoverAnimated:", void(bool),        \
        Required, Both)

enum class TSRootActionDelivery { Optional, Required };
// Which form's root answers a row.
enum class TSRootActionForm { Both, Tablet, Phone };

#define TS_ROOT_ACTION_CONSTANT(constant, answer, selector, signature, delivery, form)                       \
    inline constexpr platform::Action<signature> constant { selector };
TS_ROOT_ACTIONS(TS_ROOT_ACTION_CONSTANT)
#undef TS_ROOT_ACTION_CONSTANT

namespace ts_root_actions_detail {
#define TS_ROOT_ACTION_SIGNATURE(constant, answer, selector, signature, delivery, form)                      \
    using answer = signature;
TS_ROOT_ACTIONS(TS_ROOT_ACTION_SIGNATURE)
#undef TS_ROOT_ACTION_SIGNATURE

// A row's part in the interface of one form: its answer's declaration, or nothing.
#define TS_ROOT_ACTION_ANSWER_OF_Both_IN_Both(answer) virtual ts_root_actions_detail::answer answer = 0;
#define TS_ROOT_ACTION_ANSWER_OF_Both_IN_Tablet(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Both_IN_Phone(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Tablet_IN_Both(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Tablet_IN_Tablet(answer) virtual ts_root_actions_detail::answer answer = 0;
#define TS_ROOT_ACTION_ANSWER_OF_Tablet_IN_Phone(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Phone_IN_Both(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Phone_IN_Tablet(answer)
#define TS_ROOT_ACTION_ANSWER_OF_Phone_IN_Phone(answer) virtual ts_root_actions_detail::answer answer = 0;
#define TS_ROOT_ACTION_ANSWER_OF(form, interfaceForm, answer)                                                \
    TS_ROOT_ACTION_ANSWER_OF_##form##_IN_##interfaceForm(answer)
} // namespace ts_root_actions_detail

// What a root answers: one pure virtual per row of both forms. The common root answers the rows its
// flows own once (the device roots inherit them); a device root answers the rest or declines them by
// name.
class TSRootActionAnswers {
public:
    virtual ~TSRootActionAnswers() = default;
#define TS_ROOT_ACTION_ANSWER(constant, answer, selector, signature, delivery, form)                         \
    TS_ROOT_ACTION_ANSWER_OF(form, Both, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ANSWER)
#undef TS_ROOT_ACTION_ANSWER
};

// What the tablet's root answers of the rows only the tablet's views send.
class TSPadRootActionAnswers {
public:
    virtual ~TSPadRootActionAnswers() = default;
#define TS_ROOT_ACTION_ANSWER(constant, answer, selector, signature, delivery, form)                         \
    TS_ROOT_ACTION_ANSWER_OF(form, Tablet, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ANSWER)
#undef TS_ROOT_ACTION_ANSWER
};

// What the phone's root answers of the rows only the phone's views send.
class TSNanoRootActionAnswers {
public:
    virtual ~TSNanoRootActionAnswers() = default;
#define TS_ROOT_ACTION_ANSWER(constant, answer, selector, signature, delivery, form)                         \
    TS_ROOT_ACTION_ANSWER_OF(form, Phone, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ANSWER)
#undef TS_ROOT_ACTION_ANSWER
};

// One row as the census reads it.
struct TSRootActionRow {
    std::string_view selector;
    bool required;
    TSRootActionForm form;

    // Whether a root of the given form (Tablet or Phone) answers the row.
    constexpr bool reaches(TSRootActionForm rootForm) const
    {
        return form == TSRootActionForm::Both || form == rootForm;
    }
};

inline constexpr TSRootActionRow kTSRootActionRows[] = {
#define TS_ROOT_ACTION_ROW(constant, answer, selector, signature, delivery, form)                            \
    { selector, TSRootActionDelivery::delivery == TSRootActionDelivery::Required, TSRootActionForm::form },
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ROW)
#undef TS_ROOT_ACTION_ROW
};

namespace ts_root_actions_detail {
template <typename Answers, typename R, typename... Args>
void bind(platform::Responder& root, const platform::Action<R(Args...)>& action, Answers& answers,
    R (Answers::*answer)(Args...))
{
    // The answers are the root itself, so the handler lives and dies with it.
    root.handle(
        action, [&answers, answer](Args... args) -> R { return (answers.*answer)(std::move(args)...); });
}

// A row's registration on the root of one form: binding its answer, or nothing.
#define TS_ROOT_ACTION_BIND_OF_Both_IN_Both(constant, answer)                                                \
    ts_root_actions_detail::bind(root, constant, answers, &TSRootActionAnswers::answer);
#define TS_ROOT_ACTION_BIND_OF_Both_IN_Tablet(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Both_IN_Phone(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Tablet_IN_Both(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Tablet_IN_Tablet(constant, answer)                                            \
    ts_root_actions_detail::bind(root, constant, answers, &TSPadRootActionAnswers::answer);
#define TS_ROOT_ACTION_BIND_OF_Tablet_IN_Phone(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Phone_IN_Both(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Phone_IN_Tablet(constant, answer)
#define TS_ROOT_ACTION_BIND_OF_Phone_IN_Phone(constant, answer)                                              \
    ts_root_actions_detail::bind(root, constant, answers, &TSNanoRootActionAnswers::answer);
#define TS_ROOT_ACTION_BIND_OF(form, rootForm, constant, answer)                                             \
    TS_ROOT_ACTION_BIND_OF_##form##_IN_##rootForm(constant, answer)
} // namespace ts_root_actions_detail

// Registers the answer of every row of both forms on the root (the common root does, once, when it is
// set up).
inline void registerRootActions(platform::Responder& root, TSRootActionAnswers& answers)
{
#define TS_ROOT_ACTION_BIND(constant, answer, selector, signature, delivery, form)                           \
    TS_ROOT_ACTION_BIND_OF(form, Both, constant, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_BIND)
#undef TS_ROOT_ACTION_BIND
}

// Registers the answers of the tablet's own rows on the tablet's root.
inline void registerPadRootActions(platform::Responder& root, TSPadRootActionAnswers& answers)
{
#define TS_ROOT_ACTION_BIND(constant, answer, selector, signature, delivery, form)                           \
    TS_ROOT_ACTION_BIND_OF(form, Tablet, constant, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_BIND)
#undef TS_ROOT_ACTION_BIND
}

// Registers the answers of the phone's own rows on the phone's root.
inline void registerNanoRootActions(platform::Responder& root, TSNanoRootActionAnswers& answers) {
#define TS_ROOT_ACTION_BIND(constant, answer, selector, signature, delivery, form)                           \
    TS_ROOT_ACTION_BIND_OF(form, Phone, constant, answer)
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_BIND)
#undef TS_ROOT_ACTION_BIND
}

// The selectors of the rows whose sends must find an answer, for the root's platform::RequiredActionsScope.
std::vector<std::string_view> requiredRootActionSelectors();

// What a device root, an item of the census or a URL command does not answer here: its name
// (a selector, a hook or a command) and what this platform lacks for it.
struct TSDeclinedAnswer {
    std::string_view name;
    std::string_view platformLacks;
};

// The answer of a declined row: says so in the log, does nothing else.
void logDeclinedAnswer(std::string_view name, std::span<const TSDeclinedAnswer> declined);
