#pragma once
// The run monitor, called every second timer tick: notes which workers have
// ended, shows their results and the running time, and completes the run on
// the tick on which all of them are seen ended. A run whose workers did not
// all start shows no time and ends, without a result, once those that
// started are seen ended.

/// Does nothing unless a run is going.
void run_monitor();
