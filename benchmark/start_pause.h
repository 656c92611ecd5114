#pragma once
// The one-second pause of a run's start, before its clock is read, in which
// the bitmaps of the run's counts are brought into memory.

/// Returns after one second, or once the bitmaps of cores 1..cores are
/// prepared when that takes longer. Threads that cannot be created leave
/// their share to the others and to this thread; no limit ends the program
/// or lengthens the pause beyond what the preparation itself takes.
void pause_preparing_bitmaps(int cores);
