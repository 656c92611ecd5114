// zorq5.exe: writes this machine's system information to "data/system.zorq"
// beside the program, for the benchmark to read at its start.

#include "platform/program.h"
#include "tools/zorq5/machine_facts.h"
#include "tools/zorq5/report_file.h"

int main()
{
    enter_program_folder();
    return write_system_report("data", read_machine_facts("/")) ? 0 : 1;
}
