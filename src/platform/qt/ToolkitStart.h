#pragma once

#include <functional>

namespace corvane::platform::qt {

/// Sets QT_QPA_PLATFORM to "offscreen" when neither it nor a display is set, as the toolkit's
/// start does when it comes. It changes the environment: a tool that makes threads of its own
/// calls it before it makes any.
void chooseToolkitPlatform();

/// What runs the toolkit's start, given the start: by default it runs it as it is.
using ToolkitStartRunner = std::function<void(const std::function<void()>& start)>;

/// Runs the toolkit's start (the application object's creation, which makes the entry of
/// the runtime folder) through `runner` from now on: a tool that removes that folder on a
/// signal holds it open there. Call before the toolkit starts.
void setToolkitStartRunner(ToolkitStartRunner runner);

/// Runs `start` through the runner set, if any.
void runToolkitStart(const std::function<void()>& start);

}  // namespace corvane::platform::qt
