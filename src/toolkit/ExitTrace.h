// How long quitting takes, step by step: with the environment variable KVORANA_TRACE_EXIT set, every step
// is written to standard error with the milliseconds since the first step (the pupil's answer to the quit
// question). Without it nothing is measured or written.
#pragma once

namespace tk {

/// Marks a step of quitting. The first call starts the clock.
void exitStep(const char* what);

} // namespace tk
