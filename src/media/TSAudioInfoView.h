#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAudio;
class TSLabel;

// The text of one audio item as a stack of labels beside its album art: the title large, then the
// artist and (for music) the album smaller; read as one element by assistive technology. Style 1 is
// light text on a dark background, any other dark on light. Main thread.
class TSAudioInfoView : public platform::View {
public:
    explicit TSAudioInfoView(const platform::Rect& frame = platform::Rect());
    ~TSAudioInfoView() override;
    QString className() const override { return QStringLiteral("TSAudioInfoView"); }

    static constexpr std::uint32_t kTitleLineLimit = 2;
    static constexpr std::uint32_t kSubtitleLineLimit = 2;
    static constexpr std::uint32_t kDescriptionLineLimit = 6;

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style) { style_ = style; }
    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    void setAudioItem(const std::shared_ptr<TSAudio>& item);

    QString titleText() const;
    QString artistText() const;
    QString albumText() const;
    QString descriptionText() const;
    bool shouldShowTitleLabel() const { return !titleText().isEmpty(); }
    bool shouldShowArtistLabel() const { return !artistText().isEmpty(); }
    bool shouldShowAlbumLabel() const;
    bool shouldShowDescriptionLabel() const { return false; }
    std::shared_ptr<platform::Font> titleFont() const;
    std::shared_ptr<platform::Font> subtitleFont() const;
    std::shared_ptr<platform::Font> descriptionFont() const;
    platform::Color titleColor() const;
    platform::Color subtitleColor() const;

    float titleLabelHeightWithWidth(float width) const;
    float artistLabelHeightWithWidth(float width) const;
    float albumLabelHeightWithWidth(float width) const;
    float descriptionLabelHeightWithWidth(float width) const;
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<TSLabel>& artistLabel() const { return artistLabel_; }
    const std::shared_ptr<TSLabel>& albumLabel() const { return albumLabel_; }

    void updateInfoLabels();
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    // The texts that show, joined by ", ": the view is read as one element.
    QString accessibilityLabelText() const;
    bool isAccessibilityElement() const override { return true; }

private:
    void refresh(std::shared_ptr<TSLabel>& label, bool show, const QString& text,
        const std::shared_ptr<platform::Font>& font, const platform::Color& color, std::uint32_t lines);

    std::int32_t style_ = 0;
    std::shared_ptr<TSAudio> audioItem_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> artistLabel_;
    std::shared_ptr<TSLabel> albumLabel_;
    std::shared_ptr<TSLabel> descriptionLabel_;
};
