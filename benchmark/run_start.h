#pragma once
// The start of a benchmark run with N workers: the panel of buttons gives way
// to the wait labels, Stop is enabled, the found fields are reset, and after
// a one-second pause the clock is read and the N worker threads are created.
// A worker that cannot be created ends the creation there: the user is told,
// and the run, which the monitor ends once its started workers have ended, is
// no result.

/// start_test_N: the start of a run with N workers.
void start_test_1();
void start_test_2();
void start_test_4();
void start_test_8();
void start_test_12();
void start_test_16();
void start_test_24();
void start_test_48();
