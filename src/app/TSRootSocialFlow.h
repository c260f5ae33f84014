#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class View;
}
class TSAuthor;
class TSItem;
class TSRootFlowHost;
class TSRootModerationFlow;
class TSRootReadMarksFlow;
class TSRootSignInFlow;

// Author actions, as the author action controller lists them.
enum TSAuthorAction : std::int32_t {
    TSAuthorActionShowSection = 1,
    TSAuthorActionOpenWebPage = 2,
    TSAuthorActionFollow = 3,
    TSAuthorActionMuteEverywhere = 4,
    TSAuthorActionMuteInSection = 5,
    TSAuthorActionReport = 6,
    TSAuthorActionOpenProfileInApp = 7,
};

// The social buttons of every screen end here: like, unlike, share, follow, comments and the author
// actions become requests of the root's social controller, sheets and confirmations, or a sign-in
// prompt with a pending action. It also hears how each social request ended, and sends the person
// back to the application that asked for a flip. Main thread.
class TSRootSocialFlow : public platform::Object {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using SenderPtr = std::shared_ptr<platform::Object>;

    TSRootSocialFlow(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn,
        std::shared_ptr<TSRootModerationFlow> moderation, std::shared_ptr<TSRootReadMarksFlow> readMarks);
    QString className() const override { return QStringLiteral("TSRootSocialFlow"); }

    // The item a button acts on: its context when the sender is a button whose context is an item.
    static ItemPtr itemForSender(const SenderPtr& sender);

    // --- Button actions --------------------------------------------------------------------------------
    void shareButtonTapped(const SenderPtr& sender);
    void likeButtonTapped(const SenderPtr& sender, bool showUserFeedback = true);
    void unlikeButtonTapped(const SenderPtr& sender);
    void followButtonTapped(const SenderPtr& sender);

    // --- Comments and authors --------------------------------------------------------------------------
    void postComment(
        const QString& text, const ItemPtr& item, const TSSocialRequest::SectionLinksForRanges& links);
    void showCommentActionsForReplyItem(
        const ItemPtr& reply, const ItemPtr& item, const std::shared_ptr<platform::View>& fromView);
    void showAuthorActionsForAuthor(
        const std::shared_ptr<TSAuthor>& author, const std::shared_ptr<platform::View>& fromView);
    // The author sheet of a button's item: one button per author action the item allows, in the
    // order given, the report button destructive, and a cancel button last.
    void humanoidButtonTapped(const SenderPtr& sender, const std::vector<std::int32_t>& authorActions);
    QString followButtonTitleForItem(const ItemPtr& item) const;
    void tryFollowAuthorOfItem(const ItemPtr& item);
    virtual void followAuthorOfItemConfirmed(const ItemPtr& item);
    void performAuthorAction(std::int32_t action, const ItemPtr& item);
    // A choice in the author popover: the popover closes first.
    void didSelectAuthorAction(std::int32_t action, const ItemPtr& item);

    // --- The flip's way back to the application that asked for it ---------------------------------------
    void setCallbackURLs(const platform::URL& successURL, const platform::URL& cancelURL);
    const platform::URL& callbackSuccessURL() const { return callbackSuccessURL_; }
    const platform::URL& callbackCancelURL() const { return callbackCancelURL_; }
    void tryCallbackRedirectForFlipWithSuccess(bool success);

    // --- Answers of the social controller ----------------------------------------------------------------
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error);

private:
    void setPendingAction(const QString& name, std::function<void(TSRootSocialFlow&)> replay);
    void postStopSpinner(const std::shared_ptr<TSSocialRequest>& request);

    TSRootFlowHost& host_;
    std::shared_ptr<TSRootSignInFlow> signIn_;
    std::shared_ptr<TSRootModerationFlow> moderation_;
    std::shared_ptr<TSRootReadMarksFlow> readMarks_;
    platform::URL callbackSuccessURL_;
    platform::URL callbackCancelURL_;
    // Likes whose past-tense toast waits for the server's answer.
    std::vector<std::weak_ptr<TSItem>> likesAwaitingToast_;
};
