#pragma once

#include <chrono>

namespace tallyfold {

// A calendar day held as the instant of its midnight in UTC.
using Date = std::chrono::sys_seconds;

// A moment in time, such as when a template was saved.
using Timestamp = std::chrono::system_clock::time_point;

} // namespace tallyfold
