#include "MemoryTrim.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TMemoryTrim::ReturnFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void TMemoryTrim::KeepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
