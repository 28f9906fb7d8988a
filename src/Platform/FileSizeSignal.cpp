/*
 * Ignores SIGXFSZ so oversized writes fail with EFBIG instead.
 */
#include "Platform/FileSizeSignal.h"

#include <csignal>

namespace tallyfold {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace tallyfold
