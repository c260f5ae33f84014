/*
 * Fills the item view's sign-in slot with a view that wraps TSSignInPromptView. Settings and size
 * questions go through to the inner prompt_, and taps come back by its delegate calls to the two
 * stored actions. The maker set by install() has to call adopt() after construction, or the taps
 * would not arrive.
 */
#include "pad/root/TSPadSignInPrompt.h"

#include "ads/TSSignInPromptView.h"
#include "items/TSItemViewCollaborators.h"

namespace {

// The item view's prompt: the ads layer's view, filling it, its taps handed to the post view.
class TSPadItemSignInPrompt : public TSItemSignInPrompt, public TSSignInPromptViewDelegate {
public:
    TSPadItemSignInPrompt()
        : prompt_(std::make_shared<TSSignInPromptView>())
    {
        addSubview(prompt_);
    }
    QString className() const override { return QStringLiteral("TSPadItemSignInPrompt"); }
    // Kept apart from the constructor because sharedFrom(this) needs a shared_ptr that already
    // owns the object.
    void adopt()
    {
        prompt_->setDelegate(std::static_pointer_cast<TSSignInPromptViewDelegate>(sharedFrom(this)));
    }

    void setSubscriptionServiceIdentifier(const QString& identifier) override
    {
        prompt_->setSubscriptionServiceIdentifier(identifier);
    }
    void setStyle(std::int32_t style) override { prompt_->setStyle(style); }
    void setTextContext(std::int32_t context) override { prompt_->setTextContext(context); }
    void setInsets(const platform::EdgeInsets& insets) override { prompt_->setInsets(insets); }
    // Either action may be empty, in which case its tap is ignored. A later call replaces both.
    void setActions(std::function<void()> signIn, std::function<void(const platform::URL&)> openURL) override
    {
        signIn_ = std::move(signIn);
        openURL_ = std::move(openURL);
    }

    // The inner view decides the size, which fits because layoutSubviews() gives it the full
    // bounds with no margin.
    platform::Size sizeThatFits(platform::Size size) const override { return prompt_->sizeThatFits(size); }
    void layoutSubviews() override
    {
        TSItemSignInPrompt::layoutSubviews();
        prompt_->setFrame(bounds());
    }
    void signInPromptViewDidTapSignInButton(TSSignInPromptView&, TSButton&) override
    {
        if (signIn_)
            signIn_();
    }
    void signInPromptViewDidTapURL(TSSignInPromptView&, const platform::URL& url) override
    {
        if (openURL_)
            openURL_(url);
    }
    TSSignInPromptView& prompt() { return *prompt_; }

private:
    std::shared_ptr<TSSignInPromptView> prompt_;
    std::function<void()> signIn_;
    std::function<void(const platform::URL&)> openURL_;
};

} // namespace

void TSPadSignInPrompt::install()
{
    // The maker runs per prompt needed, so prompts share no actions or style.
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::signInPrompt, [] {
        auto prompt = std::make_shared<TSPadItemSignInPrompt>();
        prompt->adopt();
        return std::shared_ptr<TSItemSignInPrompt>(prompt);
    });
}

void TSPadSignInPrompt::uninstall()
{
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::signInPrompt, nullptr);
}
