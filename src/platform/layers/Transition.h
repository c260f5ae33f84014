#pragma once

#include "platform/graphics/Image.h"
#include "platform/layers/Animation.h"

namespace platform {

// Replaces a layer's look with its new one: the look the layer had when the transition was added
// (a rendered picture of its subtree) fades out while the new one fades in (Fade), or slides out
// while the new one slides in from the side the subtype names (Push). Add it under the key
// "transition", then change the layer in the same transaction.
class Transition : public Animation {
public:
    enum class Type : std::uint8_t { Fade, Push };
    // The side the new look comes from.
    enum class Subtype : std::uint8_t { FromRight, FromLeft, FromTop, FromBottom };

    static std::shared_ptr<Transition> create(Type type, Subtype subtype = Subtype::FromRight);
    std::shared_ptr<Animation> clone() const override;

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Subtype subtype() const { return subtype_; }
    void setSubtype(Subtype s) { subtype_ = s; }

    // The old look, set by the layer when the transition is added.
    const std::shared_ptr<Image>& fromImage() const { return fromImage_; }
    void setFromImage(std::shared_ptr<Image> image) { fromImage_ = std::move(image); }

    void apply(Layer& presentation, double parentTime, double inherited = kDefaultDuration) const override;

    Transition(Type type, Subtype subtype)
        : type_(type)
        , subtype_(subtype)
    {
    }
    Transition(const Transition&) = default;

private:
    Type type_;
    Subtype subtype_;
    std::shared_ptr<Image> fromImage_;
};

} // namespace platform
