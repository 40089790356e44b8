#pragma once

// Calls of operator new made by this program so far, so a benchmark can show whether the work it
// measures still allocates. Linked into the benchmark programs that report allocations.
long HeapAllocations();
