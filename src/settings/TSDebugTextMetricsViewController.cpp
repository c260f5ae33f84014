#include "settings/TSDebugTextMetricsViewController.h"

#include "foundation/DataUtility.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <limits>

using platform::Value;

Value TSDebugTextMetricsViewController::samples()
{
    const auto bundle = platform::Bundle::mainBundle();
    const QString path = bundle
        ? bundle->pathForResource(QStringLiteral("debugTextMetrics"), QStringLiteral("json"))
        : QString();
    QByteArray data;
    if (path.isEmpty() || !platform::readFile(path, &data))
        return Value(Value::Array().build());
    const Value parsed = ts_objectFromJSON(data);
    return parsed.isArray() ? parsed : Value(Value::Array().build());
}

QString TSDebugTextMetricsViewController::captionForSample(const Value& sample)
{
    const bool constant = sample.value(QStringLiteral("useConstantLineHeight")).toBool();
    const auto lines = static_cast<std::uint32_t>(sample.value(QStringLiteral("numberOfLines")).toUInt64());
    QString text = platform::format("constantLineHeight=%@, maxNumberOfLines=%u",
        constant ? QStringLiteral("YES") : QStringLiteral("NO"), lines);
    const Value maxWidth = sample.value(QStringLiteral("maxWidth"));
    if (maxWidth.isNumber())
        text += platform::format(", maxWidth=%.1f", maxWidth.toDouble());
    const Value multiple = sample.value(QStringLiteral("lineHeightMultiple"));
    if (multiple.isNumber() && std::fabs(multiple.toDouble() - 1.0) > 0.01)
        text += platform::format(", lineHeightMultiple=%.1f", multiple.toDouble());
    return platform::format("(%@)", text);
}

void TSDebugTextMetricsViewController::viewDidLoad()
{
    TSViewController::viewDidLoad();
    scrollView_ = platform::ScrollView::create(view()->bounds());
    scrollView_->setBackgroundColor(platform::Color::white(1));
    scrollView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    view()->addSubview(scrollView_);
    float y = 16;
    for (const Value& sample : samples().elements()) {
        if (!sample.isDictionary())
            continue;
        auto label = std::make_shared<TSLabel>();
        label->setFont(defaultFontOfSize(16, 1));
        label->setTextColor(TSColorPalette::textColor());
        label->setBackgroundColor(platform::Color::white(1));
        label->setText(sample.value(QStringLiteral("text")).toString());
        label->setUseConstantLineHeight(sample.value(QStringLiteral("useConstantLineHeight")).toBool());
        label->setMaxNumberOfLines(
            static_cast<std::uint32_t>(sample.value(QStringLiteral("numberOfLines")).toUInt64()));
        const Value multiple = sample.value(QStringLiteral("lineHeightMultiple"));
        label->setLineHeightMultiple(multiple.isNumber() ? float(multiple.toDouble()) : 1.0f);
        const Value maxWidth = sample.value(QStringLiteral("maxWidth"));
        const float width
            = maxWidth.isNumber() ? float(maxWidth.toDouble()) : std::numeric_limits<float>::max();
        const platform::Size fitted
            = label->sizeThatFits(platform::Size(width, std::numeric_limits<float>::max()));
        label->setFrame(platform::Rect(16, y, fitted.width, fitted.height));
        scrollView_->addSubview(label);

        auto caption = platform::Label::create();
        caption->setFont(defaultFontOfSize(14, 1));
        caption->setTextColor(platform::Color::white(0.5f));
        caption->setBackgroundColor(platform::Color::white(1));
        caption->setText(captionForSample(sample));
        caption->sizeToFit();
        platform::Rect frame = caption->frame();
        frame.origin = platform::Point(16, label->frame().maxY());
        caption->setFrame(frame);
        scrollView_->addSubview(caption);
        y = frame.maxY() + 16;
    }
    scrollView_->setContentSize(platform::Size(scrollView_->bounds().width(), y));
}
