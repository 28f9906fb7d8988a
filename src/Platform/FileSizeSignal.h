#pragma once

namespace tallyfold {

// A write past the process's file-size limit (RLIMIT_FSIZE) raises SIGXFSZ,
// whose default action ends the process, leaving the temporary file of an
// atomic write behind. With the signal ignored, the write fails with EFBIG
// instead: the user reads "File too large", the temporary file is removed and
// the earlier file stays. Every program that writes user files calls this once
// at start-up, before it starts threads.
void ignoreFileSizeSignal();

} // namespace tallyfold
