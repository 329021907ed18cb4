#pragma once

// Hands memory the C library keeps after large frees back to the system. Freed card pictures
// otherwise stay in the process's heap, and the resident size grows with every deck opened.
namespace TMemoryTrim {

void ReturnFreed();

// Pictures (a window's background, a slide, a card) are large blocks that come and go. The C
// library would move its threshold for mapping large blocks up to the largest one freed, after
// which such blocks are carved from the heap and leave holes that never go back: the threshold
// stays at its initial 128 KiB, and every large block is mapped and unmapped on its own.
// Called before the first allocation worth speaking of.
void KeepLargeBlocksMapped();

} // namespace TMemoryTrim
