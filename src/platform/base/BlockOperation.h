#pragma once

#include "platform/base/Operation.h"

#include <functional>
#include <memory>

namespace platform {

// An operation whose work is a block.
class BlockOperation : public Operation {
public:
    explicit BlockOperation(std::function<void()> block);
    static std::shared_ptr<BlockOperation> create(std::function<void()> block);

    void main() override;

private:
    std::function<void()> block_;
};

} // namespace platform
