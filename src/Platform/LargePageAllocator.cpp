// Linked into the programs only, with mimalloc, which then serves every
// malloc and operator new of the process.
#include <mimalloc.h>

namespace {

// Before main: the records of a large file, allocated later, then come from
// 2 MiB pages. Where the system has none, mimalloc keeps to small pages.
[[maybe_unused]] const bool largePagesEnabled = [] {
    mi_option_enable(mi_option_large_os_pages);
    return true;
}();

} // namespace
