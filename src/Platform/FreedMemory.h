#pragma once

namespace tallyfold {

// glibc hands freed memory back to the kernel as soon as a large block is
// released; dropping a million-row result then stalls the window while the
// pages are unmapped. Called once at start-up, before threads start: freed
// memory is kept for the next result instead.
void keepFreedMemory();

} // namespace tallyfold
