#pragma once

#include <cmath>

#include "platform/sim/VirtualRuntime.h"

namespace corvane::session {

/// Seconds as the report writes them: whole nanoseconds, the virtual clock's resolution, so
/// that a time reads as its shortest decimal (0.45, not the 0.4499999999999318 that the
/// media clock's sums leave).
inline double inNanoseconds(double seconds) {
    return std::round(seconds * 1e9) / 1e9;
}
/// The media time of scenario time `t`, in seconds from the session's start.
inline double mediaTimeOf(double t) {
    return platform::sim::VirtualRuntime::kStartMediaTime + t;
}
/// The scenario time of a media time, as the report writes it.
inline double scenarioTimeOf(double mediaTime) {
    return inNanoseconds(mediaTime - platform::sim::VirtualRuntime::kStartMediaTime);
}

}  // namespace corvane::session
