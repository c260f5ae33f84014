/*
 * Shows a picture with a gradient over its foot and white texts stacked upwards from the bottom
 * edge. The setters hand their values to the subviews and ask for a layout, and layoutSubviews
 * does the placing. Metrics travel from the raw value through metricLinesForMetrics into a small
 * pool of labels, whose hidden flags tell the layout which of them take up room. The picture
 * decides whether the image view and the gradient are shown at all.
 */
#include "profiles/TSProfileSectionCollectionViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "ui/TSMediaGradientView.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<platform::Label> profileTileLabel(float size, int weight)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(defaultFontOfSize(size, weight));
    label->setTextColor(TSColorPalette::whiteTextColor());
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

QString profileMetricLine(const platform::Value& metric)
{
    if (metric.isString())
        return metric.toString().trimmed();
    // A metric that is neither a text nor a dictionary gives an empty line, which
    // metricLinesForMetrics then drops.
    if (!metric.isDictionary())
        return QString();
    const platform::Value value = metric.value(QStringLiteral("value"));
    // The figure may arrive as a text or as a number; both end up as a string, so one emptiness
    // test below covers them.
    const QString number = value.isString() ? value.toString().trimmed() : value.numberString();
    const QString name = metric.value(QStringLiteral("displayName")).toString().trimmed();
    // With one half missing the other stands alone: a lone "Followers" stays "Followers" without a
    // leading space. With both missing the result is empty.
    if (number.isEmpty() || name.isEmpty())
        return number.isEmpty() ? name : number;
    return number + QLatin1Char(' ') + name;
}

} // namespace

TSProfileSectionCollectionViewCell::TSProfileSectionCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
    , imageView_(TSImageView::create(platform::Rect(platform::Point(), frame.size)))
    , gradientView_(std::make_shared<TSMediaGradientView>())
    , titleLabel_(profileTileLabel(26, 2))
{
    const auto flexible = platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight;
    contentView()->setBackgroundColor(TSColorPalette::profileBoxBackgroundColor());
    imageView_->setAutoresizingMask(flexible);
    imageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
    // The order of adding is the stacking order: picture, gradient, then name. Metric labels are
    // added later by setMetrics and so also land above the gradient.
    contentView()->addSubview(imageView_);
    contentView()->addSubview(gradientView_);
    titleLabel_->setNumberOfLines(2);
    contentView()->addSubview(titleLabel_);
}

TSProfileSectionCollectionViewCell::~TSProfileSectionCollectionViewCell() = default;

QStringList TSProfileSectionCollectionViewCell::metricLinesForMetrics(const platform::Value& metrics)
{
    QStringList lines;
    if (!metrics.isArray())
        return lines;
    for (const auto& metric : metrics.elements()) {
        if (const QString line = profileMetricLine(metric); !line.isEmpty())
            lines << line;
    }
    return lines;
}

void TSProfileSectionCollectionViewCell::setMetrics(const platform::Value& metrics)
{
    metrics_ = metrics;
    const QStringList lines = metricLinesForMetrics(metrics);
    // Five usable lines give three labels; the lines beyond kMaxMetricLines are ignored.
    const std::size_t shown = std::min<std::size_t>(std::size_t(lines.size()), kMaxMetricLines);
    // Labels are added when more are needed and kept afterwards, so a reused tile doesn't build
    // them again.
    while (metricLabels_.size() < shown) {
        metricLabels_.push_back(profileTileLabel(14, 1));
        contentView()->addSubview(metricLabels_.back());
    }
    // Going from three lines to one empties and hides the last two labels, and the layout then
    // passes over them.
    for (std::size_t i = 0; i < metricLabels_.size(); ++i) {
        metricLabels_[i]->setText(i < shown ? lines[qsizetype(i)] : QString());
        metricLabels_[i]->setHidden(i >= shown);
    }
    setNeedsLayout();
}

void TSProfileSectionCollectionViewCell::setBackgroundImage(const std::shared_ptr<TSRemoteImage>& image)
{
    // An equal picture changes nothing here: the image view is not given it again and no layout is
    // asked for.
    if (platform::objectsEqual(image.get(), backgroundImage_.get()))
        return;
    backgroundImage_ = image;
    imageView_->setRemoteImage(image);
    setNeedsLayout();
}

void TSProfileSectionCollectionViewCell::setTitle(const QString& title)
{
    titleLabel_->setText(title);
    setNeedsLayout();
}

void TSProfileSectionCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const platform::Rect bounds = contentView()->bounds();
    imageView_->setFrame(bounds);
    // Without a picture the tile keeps the profile box's colour.
    imageView_->setHidden(!backgroundImage_);
    const float width = bounds.width() - 2 * kPadding;
    // Bottom up: the figures, then the name above them.
    float y = bounds.maxY() - kPadding;
    // Walking backwards puts the last metric at the very bottom, so the lines read in their given
    // order from top to bottom.
    for (auto it = metricLabels_.rbegin(); it != metricLabels_.rend(); ++it) {
        if ((*it)->isHidden())
            continue;
        sizeToFitInWidth(it->get(), width);
        const platform::Size size = (*it)->frame().size;
        (*it)->setFrame(platform::Rect(kPadding, y - size.height, size.width, size.height));
        y -= size.height + 2;
    }
    sizeToFitInWidth(titleLabel_.get(), width);
    const platform::Size title = titleLabel_->frame().size;
    // Continuing with y at 169, a name 30 high gets its top at 169 - 4 - 30 = 135.
    titleLabel_->setFrame(platform::Rect(kPadding, y - 4 - title.height, title.width, title.height));
    titleLabel_->setHidden(titleLabel_->text().isEmpty());
    // The darkening reaches from the bottom to a little above the name, so the white texts read
    // over any picture.
    const float top = std::max(bounds.minY(), titleLabel_->frame().minY() - 40);
    // With the name at 135 the gradient starts at 95 and is 105 high. In a low tile the start is
    // held at the tile's top edge.
    gradientView_->setFrame(platform::Rect(0, top, bounds.width(), bounds.maxY() - top));
    gradientView_->setHidden(!backgroundImage_);
}
