/*
 * Fades main_window per step: red colour key, the step's alpha, then a poll pair.
 */
#include "benchmark/fades.h"

#include "benchmark/app_globals.h"
#include "benchmark/layered_window.h"

int fade_main_window(const fade_range& fade)
{
    return run_fade_steps(fade, [](int alpha) {
        set_window_key_and_alpha(main_window, colour_key_red, alpha);
        poll_pair();
    });
}
