#include "Engines/CSV/GuardedRange.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tallyfold {
namespace {

// The handler may run on any thread, in the middle of anything: what it reads
// is a lock-free atomic, or written once before the handler is installed.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<uintptr_t> begin{0}; // 0 while the slot guards nothing
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> vanished{false};
};

constexpr int kSlotCount = 8;
Slot slots[kSlotCount];
struct sigaction previousAction {};
uintptr_t pageSize = 0; // set before the handler is installed

void forwardToPrevious(int signal, siginfo_t* info, void* context) {
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    // The default action: returning retries the faulting read, which now ends
    // the process as it would have without this handler.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
}

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end) {
            continue;
        }
        // Everything past the file's new end is gone, so the rest of the range
        // is replaced in one go rather than page by page.
        const uintptr_t page = address / pageSize * pageSize;
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.vanished.store(true, std::memory_order_release);
            return;
        }
    }
    forwardToPrevious(signal, info, context);
}

void installHandler() {
    pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousAction);
}

} // namespace

GuardedRange::GuardedRange(void* begin, std::size_t size) {
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    for (int i = 0; i < kSlotCount; ++i) {
        bool expected = false;
        if (slots[i].taken.compare_exchange_strong(expected, true)) {
            const auto start = reinterpret_cast<uintptr_t>(begin);
            slots[i].vanished.store(false);
            slots[i].end.store(start + size, std::memory_order_release);
            slots[i].begin.store(start, std::memory_order_release);
            slot_ = i;
            return;
        }
    }
}

GuardedRange::~GuardedRange() {
    if (slot_ >= 0) {
        slots[slot_].begin.store(0, std::memory_order_release);
        slots[slot_].end.store(0, std::memory_order_release);
        slots[slot_].taken.store(false, std::memory_order_release);
    }
}

bool GuardedRange::vanished() const {
    return slot_ >= 0 && slots[slot_].vanished.load(std::memory_order_acquire);
}

} // namespace tallyfold
