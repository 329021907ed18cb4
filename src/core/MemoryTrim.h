#pragma once

// Hands memory the C library keeps after large frees back to the system. Freed card pictures
// otherwise stay in the process's heap, and the resident size grows with every deck opened.
namespace TMemoryTrim {

void ReturnFreed();

} // namespace TMemoryTrim
