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

class TSEmbeddedWebItemView;
class TSItem;
class TSItemView;
class TSLabel;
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
// spelled once: the constant every sender uses, the selector, the arguments, and whether a send from a
// view on screen must find an answer while a root lives (Required: a send whose chain reaches the
// application unanswered asserts, see platform::RequiredActions). The
// same rows declare the root's answers (TSRootActionAnswers, one pure virtual each, so a root that leaves one
// out does not compile) and register them on the root (registerRootActions).
//
//   X(constant, answer, selector, signature, delivery)
//
// A row a device does not answer yet still has its answer, which declines by name: the device root
// lists it among its declined answers with the issue that brings it.
#define TS_ROOT_ACTIONS(X)                                                                                   \
    /* Items and their authors. */                                                                           \
    X(kTSMarkItemReadIfNeeded, answerMarkItemReadIfNeeded,                                                   \
        "markItemReadIfNeeded:", void(std::shared_ptr<TSItem>), Required)                                    \
    X(kTSShowSectionForAuthorOfItem, answerShowSectionForAuthorOfItem,                                       \
        "showSectionForAuthorOfItem:", void(std::shared_ptr<TSItem>), Required)                              \
    X(kTSFollowAuthorOfItem, answerFollowAuthorOfItem, "followAuthorOfItem:", void(std::shared_ptr<TSItem>), \
        Required)                                                                                            \
    X(kTSConfirmMuteAuthorOfItem, answerConfirmMuteAuthorOfItem,                                             \
        "confirmMuteAuthorOfItem:inSection:", void(std::shared_ptr<TSItem>, std::shared_ptr<TSSection>),     \
        Required)                                                                                            \
    X(kTSConfirmReportAuthorOfItem, answerConfirmReportAuthorOfItem,                                         \
        "confirmReportAuthorOfItem:", void(std::shared_ptr<TSItem>), Required)                               \
    X(kTSOpenAuthorOfItemInThirdPartyApp, answerOpenAuthorOfItemInThirdPartyApp,                             \
        "openAuthorOfItemInThirdPartyApp:", void(std::shared_ptr<TSItem>), Required)                         \
    /* Pages, popovers and web views. */                                                                     \
    X(kTSShowPopoverForContentViewController, answerShowPopoverForContentViewController,                     \
        "showPopoverForContentViewController:fromRect:inView:",                                              \
        void(std::shared_ptr<platform::ViewController>, platform::Rect, platform::View*), Required)          \
    X(kTSDisplayWebViewWithURL, answerDisplayWebViewWithURL, "displayWebViewWithURL:", void(platform::URL),  \
        Required)                                                                                            \
    X(kTSDisplayShoppingCartWithURL, answerDisplayShoppingCartWithURL,                                       \
        "displayShoppingCartWithURL:selectedItem:", void(platform::URL, std::shared_ptr<TSItem>), Required)  \
    X(kTSDisplayFullscreenHTML, answerDisplayFullscreenHTML, "displayFullscreenHTML:", void(QString),        \
        Required)                                                                                            \
    /* The web container's close and flip buttons (the sender is the container): the screen that    */       \
    /* holds it answers the close before the root does.                                              */      \
    X(kTSCloseWebView, answerCloseWebView, "closeWebView:", void(platform::View*), Required)                 \
    X(kTSWebViewPickButtonTapped, answerWebViewPickButtonTapped,                                             \
        "webViewPickButtonTapped:", void(platform::View*), Required)                                         \
    X(kTSTryAttachingOnDeckViewForItemView, answerTryAttachingOnDeckViewForItemView,                         \
        "tryAttachingOnDeckViewForItemView:", void(TSEmbeddedWebItemView*), Required)                        \
    X(kTSAddSectionFromWebContent, answerAddSectionFromWebContent,                                           \
        "addSectionFromWebContent:fromOwnDocument:", void(platform::URL, bool), Required)                    \
    X(kTSShowPreviousPage, answerShowPreviousPage, "showPreviousPage:", void(), Required)                    \
    X(kTSShowNextPage, answerShowNextPage, "showNextPage:", void(), Required)                                \
    X(kTSPlaySlideshow, answerPlaySlideshow, "playSlideshow", void(), Required)                              \
    X(kTSPauseSlideshow, answerPauseSlideshow, "pauseSlideshow", void(), Required)                           \
    X(kTSUpdateStatusBarAppearance, answerUpdateStatusBarAppearance,                                         \
        "updateStatusBarAppearanceAnimated:", void(bool), Required)                                          \
    /* Flipping into magazines. */                                                                           \
    X(kTSShowQuickPickUI, answerShowQuickPickUI, "showQuickPickUI:", void(platform::Control*), Required)     \
    X(kTSShowFlipToMagazineView, answerShowFlipToMagazineView,                                               \
        "showFlipToMagazineView:", void(platform::Control*), Required)                                       \
    /* Sections, section covers and pageboxes. */                                                            \
    X(kTSShowSectionActionsForSection, answerShowSectionActionsForSection,                                   \
        "showSectionActionsForSection:fromRect:inView:animated:",                                            \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required)                   \
    X(kTSShowSectionShareActions, answerShowSectionShareActions,                                             \
        "showSectionShareActionsForSection:fromRect:inView:animated:",                                       \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required)                   \
    X(kTSShowSectionEditActions, answerShowSectionEditActions,                                               \
        "showSectionEditActionsForSection:fromRect:inView:animated:",                                        \
        void(std::shared_ptr<TSSection>, platform::Rect, platform::View*, bool), Required)                   \
    X(kTSItemViewDidTapShowSection, answerItemViewDidTapShowSection,                                         \
        "itemView:didTapShowSection:", void(std::shared_ptr<TSSection>), Required)                           \
    X(kTSItemViewDidTapShowProfileSection, answerItemViewDidTapShowProfileSection,                           \
        "itemView:didTapShowProfileSection:", void(TSItemView*, std::shared_ptr<TSSectionLink>), Required)   \
    X(kTSItemViewDidTapShowSidebar, answerItemViewDidTapShowSidebar,                                         \
        "itemViewDidTapShowSidebar:", void(TSItemView*), Required)                                           \
    X(kTSItemViewDidTapSectionCoverItemView, answerItemViewDidTapSectionCoverItemView,                       \
        "itemViewDidTapSectionCoverItemView:", void(TSItemView*), Required)                                  \
    X(kTSAddContributorToMagazine, answerAddContributorToMagazine,                                           \
        "addContributor:toMagazine:", void(std::shared_ptr<TSSectionLink>, std::shared_ptr<TSSection>),      \
        Required)                                                                                            \
    X(kTSShowMagazineContributors, answerShowMagazineContributors,                                           \
        "showMagazineContributorsViewForSectionCover:", void(std::shared_ptr<TSItem>), Required)             \
    /* The magazines picker: asks, then deletes on the server; the block hears whether it did. */            \
    X(kTSTryDeleteMagazine, answerTryDeleteMagazine,                                                         \
        "tryDeleteMagazine:completionBlock:", void(std::shared_ptr<TSSection>, std::function<void(bool)>),   \
        Required)                                                                                            \
    X(kTSShowMagazineLikes, answerShowMagazineLikes,                                                         \
        "showMagazineLikesViewForSectionCover:", void(std::shared_ptr<TSItem>), Required)                    \
    X(kTSShowMagazineComments, answerShowMagazineComments,                                                   \
        "showMagazineCommentsViewForSectionCover:", void(std::shared_ptr<TSItem>), Required)                 \
    X(kTSPresentInviteToContribute, answerPresentInviteToContribute,                                         \
        "presentInviteToContributeEmailViewControllerForMagazine:", void(std::shared_ptr<TSSection>),        \
        Required)                                                                                            \
    /* The social buttons: the sender is the button, its context the item (or section). */                   \
    X(kTSLikeButtonTapped, answerLikeButtonTapped, "likeButtonTapped:", void(platform::Control*), Required)  \
    X(kTSUnlikeButtonTapped, answerUnlikeButtonTapped, "unlikeButtonTapped:", void(platform::Control*),      \
        Required)                                                                                            \
    X(kTSShareButtonTapped, answerShareButtonTapped, "shareButtonTapped:", void(platform::Control*),         \
        Required)                                                                                            \
    X(kTSActionButtonTapped, answerActionButtonTapped, "actionButtonTapped:", void(platform::Control*),      \
        Required)                                                                                            \
    X(kTSCommentButtonTapped, answerCommentButtonTapped, "commentButtonTapped:", void(platform::Control*),   \
        Required)                                                                                            \
    X(kTSCommentaryButtonTapped, answerCommentaryButtonTapped,                                               \
        "commentaryButtonTapped:", void(platform::Control*), Required)                                       \
    X(kTSHumanoidButtonTapped, answerHumanoidButtonTapped,                                                   \
        "humanoidButtonTapped:", void(platform::Control*), Required)                                         \
    /* Comments: posting one (its @-mentions by text range), a comment's actions, signing in first. */       \
    X(kTSAddCommentViewDidPostComment, answerAddCommentViewDidPostComment,                                   \
        "addCommentView:didPostComment:", void(std::shared_ptr<TSItem>, QString, TSRootMentionLinks),        \
        Required)                                                                                            \
    X(kTSShowCommentActionsForReplyItem, answerShowCommentActionsForReplyItem,                               \
        "showCommentActionsForReplyItem:onItem:fromView:",                                                   \
        void(std::shared_ptr<TSItem>, std::shared_ptr<TSItem>, platform::View*), Required)                   \
    X(kTSPresentAccountSetupForAction, answerPresentAccountSetupForAction,                                   \
        "presentAccountSetupControllerWithTarget:selector:object:forServiceNamed:",                          \
        void(QString, std::function<void()>), Required)                                                      \
    X(kTSShowSectionContainingSingleItem, answerShowSectionContainingSingleItem,                             \
        "showSectionContainingSingleItem:", void(std::shared_ptr<TSItem>), Required)                         \
    /* The navigation bar's menu and search, and links in texts (which the views between may take). */       \
    X(kTSShowContentGuide, answerShowContentGuide, "showContentGuide:", void(platform::Object*), Required)   \
    X(kTSShowSettings, answerShowSettings, "showSettings:", void(platform::Control*), Required)              \
    X(kTSPresentQuickSearchForSearchView, answerPresentQuickSearchForSearchView,                             \
        "presentQuickSearchForSearchView:presentKeyboard:", void(platform::Object*, bool), Required)         \
    X(kAttributedLabelTappedURL, answerAttributedLabelTappedURL,                                             \
        "attributedLabel:tappedURL:rect:text:", void(TSLabel*, platform::URL, platform::Rect, QString),      \
        Optional)                                                                                            \
    X(kAttributedLabelLongPressedURL, answerAttributedLabelLongPressedURL,                                   \
        "attributedLabel:longPressedURL:rect:text:", void(TSLabel*, platform::URL, platform::Rect, QString), \
        Optional)

enum class TSRootActionDelivery { Optional, Required };

#define TS_ROOT_ACTION_CONSTANT(constant, answer, selector, signature, delivery)                             \
    inline constexpr platform::Action<signature> constant { selector };
TS_ROOT_ACTIONS(TS_ROOT_ACTION_CONSTANT)
#undef TS_ROOT_ACTION_CONSTANT

namespace ts_root_actions_detail {
#define TS_ROOT_ACTION_SIGNATURE(constant, answer, selector, signature, delivery) using answer = signature;
TS_ROOT_ACTIONS(TS_ROOT_ACTION_SIGNATURE)
#undef TS_ROOT_ACTION_SIGNATURE
} // namespace ts_root_actions_detail

// What a root answers: one pure virtual per row. The common root answers the rows its flows own once
// (the device roots inherit them); a device root answers the rest or declines them by name.
class TSRootActionAnswers {
public:
    virtual ~TSRootActionAnswers() = default;
#define TS_ROOT_ACTION_ANSWER(constant, answer, selector, signature, delivery)                               \
    virtual ts_root_actions_detail::answer answer = 0;
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ANSWER)
#undef TS_ROOT_ACTION_ANSWER
};

// One row as the census reads it.
struct TSRootActionRow {
    std::string_view selector;
    bool required;
};

inline constexpr TSRootActionRow kTSRootActionRows[] = {
#define TS_ROOT_ACTION_ROW(constant, answer, selector, signature, delivery)                                  \
    { selector, TSRootActionDelivery::delivery == TSRootActionDelivery::Required },
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_ROW)
#undef TS_ROOT_ACTION_ROW
};

namespace ts_root_actions_detail {
template <typename R, typename... Args>
void bind(platform::Responder& root, const platform::Action<R(Args...)>& action, TSRootActionAnswers& answers,
    R (TSRootActionAnswers::*answer)(Args...))
{
    // The answers are the root itself, so the handler lives and dies with it.
    root.handle(
        action, [&answers, answer](Args... args) -> R { return (answers.*answer)(std::move(args)...); });
}
} // namespace ts_root_actions_detail

// Registers every row's answer on the root (a root registers them once, when it is set up).
inline void registerRootActions(platform::Responder& root, TSRootActionAnswers& answers)
{
#define TS_ROOT_ACTION_BIND(constant, answer, selector, signature, delivery)                                 \
    ts_root_actions_detail::bind(root, constant, answers, &TSRootActionAnswers::answer);
    TS_ROOT_ACTIONS(TS_ROOT_ACTION_BIND)
#undef TS_ROOT_ACTION_BIND
}

// The selectors of the rows whose sends must find an answer, for the root's platform::RequiredActionsScope.
std::vector<std::string_view> requiredRootActionSelectors();

// What a device root, an item of the census or a URL command leaves to a later subsystem: its name
// (a selector, a hook or a command), the issue that brings the subsystem, and the subsystem.
struct TSDeclinedAnswer {
    std::string_view name;
    std::int32_t issue;
    std::string_view subsystem;
};

// The answer of a declined row: says so in the log, does nothing else.
void logDeclinedAnswer(std::string_view name, std::span<const TSDeclinedAnswer> declined);
