// quorvane: the comparison viewer of saved result profiles.

#include "platform/fault.h"
#include "platform/program.h"
#include "viewer/main_window.h"

int main(int argc, char** argv)
{
    install_fault_reporting(argc, argv);
    enter_program_folder();
    viewer_main();
}
