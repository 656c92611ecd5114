// zendaric: the windowed benchmark. Reports processor faults, works in its
// own folder, then runs the start-up and the event loop.

#include "benchmark/startup.h"
#include "platform/fault.h"
#include "platform/program.h"

int main(int argc, char** argv)
{
    install_fault_reporting(argc, argv);
    enter_program_folder();
    run_benchmark_app();
}
