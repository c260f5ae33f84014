#pragma once

#include "items/TSAudioPlaybackButtonDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSAudio;
class TSFeed;
class TSImageView;
class TSLabel;

namespace platform {
class Label;
}

// A track or podcast episode on a tablet page: the album artwork as a square with the play/pause
// button beside it, the duration above the button and the title below; in full-page detail a larger
// artwork and the artist, album and who posted it under the title. Every change of playback state
// renews the page's flip snapshot so that the flip shows the right button. Main thread.
class TSAudioView : public TSItemView, public TSAudioPlaybackButtonDelegate {
public:
    explicit TSAudioView(const platform::Rect& frame = platform::Rect());
    ~TSAudioView() override;

    // The play/pause button bound to the shared player, which the media layer makes (tablet card
    // style, grey buffering spinner) for the item and the delegate. Without one the view holds a
    // placeholder of the button's size.
    using PlaybackButtonMaker = std::function<std::shared_ptr<platform::View>(
        const std::shared_ptr<TSAudio>&, const std::shared_ptr<TSAudioPlaybackButtonDelegate>&)>;
    static void setPlaybackButtonMaker(PlaybackButtonMaker maker);
    // Makes the factory build this view for audio items.
    static void registerItemViewClass();

    static constexpr float kButtonSide = 50;
    static constexpr float kSelectedArtworkSide = 400;
    static constexpr float kSelectedColumnWidth = 500;
    // The audio host whose items name themselves: its site attribution is not repeated.
    static inline const QString kSelfAttributingAudioDomain = QStringLiteral("soundcloud.com");

    std::shared_ptr<TSAudio> audioItem() const;

    bool shouldInsetContentFrameForTopStory() const override { return true; }
    platform::Rect contentFrame() const override;
    bool shouldShowCuratorButton() const override { return false; }
    bool shouldShowTitle() const override { return true; }
    std::shared_ptr<platform::Font> fontForTitle(
        const QString& title, const platform::Rect& frame) const override;
    std::uint32_t titleMaxLineCount() const override;
    bool shouldShowSiteAttributionForAudioTitle() const;
    bool isAccessibilityElement() const override { return false; }
    static std::shared_ptr<const platform::Font> subtitleFont();
    static platform::Color subtitleColor();

    void setSelected(bool selected) override;
    void layoutContentViews() override;
    // The page finished an animated layout (the detail labels fade in) or a flip (they show at once).
    void didFinishAnimatingLayout() override;
    void didFinishFlipping();

    std::shared_ptr<TSFeed> playbackFeedForAudioPlaybackButton(platform::View& button) override;
    void playbackButtonDidChangePlaybackState(platform::View& button) override;
    void trackDurationDidUpdate();

    platform::View* containerView() const { return containerView_.get(); }
    TSImageView* albumArtImageView() const { return albumArtImageView_.get(); }
    platform::View* playbackButton() const { return playbackButton_.get(); }
    platform::Label* timeLabel() const { return timeLabel_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* artistLabel() const { return artistLabel_.get(); }
    TSLabel* albumLabel() const { return albumLabel_.get(); }
    TSLabel* postedByLabel() const { return postedByLabel_.get(); }

protected:
    // Lays the title out in the frame and answers its view. Until the item view base carries the
    // shared title block, the view keeps a title label of its own.
    virtual platform::View* layoutAudioTitleInFrame(const platform::Rect& frame);

private:
    platform::Rect baseContentFrame() const { return TSItemView::contentFrame(); }
    void setDetailLabelsAlpha(float alpha);

    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<TSImageView> albumArtImageView_;
    std::shared_ptr<platform::View> playbackButton_;
    std::shared_ptr<TSLabel> artistLabel_;
    std::shared_ptr<TSLabel> albumLabel_;
    std::shared_ptr<TSLabel> postedByLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<TSLabel> titleLabel_;
    platform::ObservationToken durationToken_;
};
