#include "platform/base/Allocator.h"

#if defined(TESSARY_MIMALLOC)
#include <mimalloc.h>
#endif

namespace platform {

void configureAllocator()
{
#if defined(TESSARY_MIMALLOC)
    // Without a delay a freed page is decommitted as it is freed: a turned page's 12 MB picture no longer
    // stays resident for the allocator's next request. What is asked for again is faulted in anew,
    // which the turns' frames do not do (their pictures are taken while the pages rest).
    mi_option_set(mi_option_decommit_delay, 0);
#endif
}

} // namespace platform
