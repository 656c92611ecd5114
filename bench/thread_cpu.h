#pragma once
// What the calling thread has used so far: its CPU time, which leaves out
// other threads' and processes' turns on the processor, and its page faults.

#include <sys/resource.h>

#include <ctime>

/// The calling thread's CPU time in seconds.
inline double thread_cpu_seconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The page faults of the calling thread so far, minor and major.
inline long thread_page_faults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
