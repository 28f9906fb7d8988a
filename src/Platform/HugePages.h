#pragma once

#include <cstddef>

namespace tallyfold {

// Large buffers (a table's cells, a sheet's text, an archive) are written once
// from start to end. The first touch of every 4 KiB page costs a page fault,
// and on a virtual machine those faults can take longer than writing the data
// itself; transparent huge pages cut their number 512-fold.
//
// Asks for huge pages behind the whole 4 KiB pages of a freshly allocated
// block of at least 4 MiB (below two huge pages there is nothing to gain).
// Only advice: where the system declines or has none, the pages stay small.
void adviseHugePages(void* data, std::size_t bytes);

} // namespace tallyfold
