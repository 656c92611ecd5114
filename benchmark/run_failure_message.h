#pragma once
// The message of a run whose workers did not all start: which core's worker
// could not start and why. It has the look of the Save's messages and, like
// them, ends only by its "OK".

/// Shows the message for the worker of core_number, which the system refused
/// with error (an errno value), and returns once its "OK" has been pressed
/// and the window freed.
void show_run_failure_message(int core_number, int error);
