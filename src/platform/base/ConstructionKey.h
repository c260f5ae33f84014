#pragma once

namespace platform {

// Private construction for classes made only by their own factory (`create…`): the constructor is
// public, so std::make_shared and std::make_unique can call it, but it asks for a
// ConstructionKey<T>, which only T can make. No raw `new` is needed to keep construction private.
//
//     class Image {
//     public:
//         static std::shared_ptr<Image> create(...) { return std::make_shared<Image>(Key()); }
//         explicit Image(Key) { }
//     private:
//         using Key = ConstructionKey<Image>;
//     };
template <typename T> class ConstructionKey {
    friend T;
    ConstructionKey() = default;
};

} // namespace platform
