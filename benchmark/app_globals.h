#pragma once
// The benchmark program's long-lived windows, controls, fonts and timer. The
// start-up creates each once; the other parts of the program change their
// texts, colours and states but never create or free them.

#include "platform/gui.h"

#include <array>
#include <cstdint>
#include <string>

/// Rows of the "Verify" window are indexed by core number 1..48; the arrays
/// keep 60 entries with 0 and 49..59 unused.
constexpr int verify_row_slots = 60;
constexpr int run_sizes = 8;

extern gadget main_window;
extern gadget main_panel;
extern gadget buttons_panel;
/// One per run size N = 1, 2, 4, 8, 12, 16, 24, 48, in that order.
extern std::array<gadget, run_sizes> amount_buttons;
extern gadget load_profile_button;
extern gadget save_button;
extern gadget publish_button;
extern gadget help_button;
extern gadget verify_button;
extern gadget about_button;
extern gadget updates_button;
extern gadget donate_button;
extern gadget stop_button;
extern gadget time_area;
extern gadget info_area;
extern gadget verify_window;
extern gadget verify_panel;
extern std::array<gadget, verify_row_slots> verify_expected_fields;
extern std::array<gadget, verify_row_slots> verify_core_labels;
extern std::array<gadget, verify_row_slots> verify_found_fields;

extern font font_small;
extern font font_bold;
extern font font_clock;
extern font font_verify;
extern gadget monitor_timer;

extern std::int32_t tick_count;
extern std::int32_t quit_request;

/// The plaintext lines of the profile being saved (entries 0..16 used).
extern std::array<std::string, 20> profile_lines;
