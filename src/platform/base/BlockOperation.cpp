/*
 * Runs the stored block when the operation's main() is called; an empty block does nothing, where
 * calling it would throw.
 */
#include "platform/base/BlockOperation.h"

namespace platform {

BlockOperation::BlockOperation(std::function<void()> block)
    : block_(std::move(block))
{
}

std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block)
{
    return std::make_shared<BlockOperation>(std::move(block));
}

void BlockOperation::main()
{
    if (block_)
        block_();
}

} // namespace platform
