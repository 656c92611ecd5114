/*
 * Defines the program-wide state that viewer_state.h declares: gadgets and the font start null,
 * the counters 0, and every per_slot array value-initialised, entry 0 included.
 */
#include "viewer/viewer_state.h"

gadget compare_window = nullptr;
gadget compare_panel = nullptr;
font header_font = nullptr;

std::int32_t current_slot = 0;
std::int32_t slot_score = 0;

per_slot<gadget> load_button {};
per_slot<gadget> score_bar {};
per_slot<gadget> user_label {};
per_slot<gadget> test_name_label {};
per_slot<gadget> time_label {};
per_slot<gadget> cores_label {};
per_slot<gadget> display_check {};

per_slot<std::string> slot_file_names {};
per_slot<std::string> slot_test_names {};
per_slot<gadget> detail_windows {};
per_slot<std::int32_t> detail_open {};
