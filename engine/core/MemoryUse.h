#pragma once
// What the allocator holds: the bytes the program has allocated and not freed, and the memory the
// allocator has taken from the system for them. On the web page the second is the WebAssembly
// heap, which never shrinks: its high-water mark is the page's memory.

namespace engine {

struct MemoryUse {
    double inUseBytes = -1.0;  // allocated and not yet freed; negative: this build cannot tell
    double heldBytes = -1.0;   // taken from the system (the wasm heap's size on the page)
};

MemoryUse memoryUse();

}  // namespace engine
