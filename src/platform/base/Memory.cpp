/*
 * Trims glibc's heap on request; without glibc it does nothing.
 */
#include "platform/base/Memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pelorin {

void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace pelorin
