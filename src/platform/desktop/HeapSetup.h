#pragma once

namespace platform {

// Blocks of a megabyte and more (the saved shoes' text, the JSON parser's
// index of it, a screenshot) are mapped on their own and handed back to the
// system when freed, and a freed top of the heap past a megabyte is given
// back too: the private memory of a long run stays what it holds, not the
// high-water mark of the largest load.
void setUpHeap();

}  // namespace platform
