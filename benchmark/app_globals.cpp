/*
 * Defines the program's shared windows, controls, fonts, timer and counters, each null or zero
 * until start-up sets it, except quit_request.
 */
#include "benchmark/app_globals.h"

gadget main_window = nullptr;
gadget main_panel = nullptr;
gadget buttons_panel = nullptr;
std::array<gadget, run_sizes> amount_buttons {};
gadget load_profile_button = nullptr;
gadget save_button = nullptr;
gadget publish_button = nullptr;
gadget help_button = nullptr;
gadget verify_button = nullptr;
gadget about_button = nullptr;
gadget updates_button = nullptr;
gadget donate_button = nullptr;
gadget stop_button = nullptr;
gadget time_area = nullptr;
gadget info_area = nullptr;
gadget verify_window = nullptr;
gadget verify_panel = nullptr;
std::array<gadget, verify_row_slots> verify_expected_fields {};
std::array<gadget, verify_row_slots> verify_core_labels {};
std::array<gadget, verify_row_slots> verify_found_fields {};

font font_small = nullptr;
font font_bold = nullptr;
font font_clock = nullptr;
font font_verify = nullptr;
gadget monitor_timer = nullptr;

// Counts timer ticks; the event loop puts it back to 1 after each monitor tick.
std::int32_t tick_count = 0;
// Starts at 50; a timer tick ends the program only once the stop button has stored quit_requested
// here.
std::int32_t quit_request = 50;

std::array<std::string, 20> profile_lines {};
