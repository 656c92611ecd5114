// gravik: the console stability test.
#include "stability/stability_test.h"

int main()
{
    return run_stability_test();
}
