// How long quitting and starting take, step by step: with the environment variable KVORANA_TRACE_EXIT (or
// KVORANA_TRACE_START) set, every step is written to standard error with the milliseconds since the first step
// (the pupil's answer to the quit question, or the start of the program). Without it nothing is measured or
// written.
#pragma once

namespace tk {

/// Marks a step of quitting. The first call starts the clock.
void exitStep(const char* what);

/// Marks a step of starting, likewise with KVORANA_TRACE_START set: the milliseconds since the first step (the
/// start of `main`) and since the step before.
void startStep(const char* what);

} // namespace tk
