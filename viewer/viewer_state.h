#pragma once
// The viewer's program-wide state: its main window, the header font, the load
// in progress and, for each of the six slots, its row of gadgets, the file and
// test name it remembers and its detail window. Start-up creates the gadgets
// once; the handlers change their texts and states but never free them.

#include "platform/gui.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int slot_count = 6;
/// Slot arrays are addressed by slot number 1..6; entry 0 is unused.
constexpr int slot_entries = slot_count + 1;

template <typename T>
using per_slot = std::array<T, slot_entries>;

extern gadget compare_window;
extern gadget compare_panel;
extern font header_font;

/// The slot being loaded while its Load handler runs; 0 at every other time.
extern std::int32_t current_slot;
/// The score of the profile just loaded; 0 whenever no load is in progress.
extern std::int32_t slot_score;

extern per_slot<gadget> load_button;
extern per_slot<gadget> score_bar;
extern per_slot<gadget> user_label;
extern per_slot<gadget> test_name_label;
extern per_slot<gadget> time_label;
extern per_slot<gadget> cores_label;
extern per_slot<gadget> display_check;

/// The path last chosen for the slot; "" until a file is chosen, never emptied.
extern per_slot<std::string> slot_file_names;
/// The test name of the profile last loaded; the detail window's title.
extern per_slot<std::string> slot_test_names;
/// The slot's open detail window, or null.
extern per_slot<gadget> detail_windows;
/// 1 after an odd number of Display actions, 0 after an even number; it
/// decides, not the check box's tick, and is 1 also when nothing was opened.
extern per_slot<std::int32_t> detail_open;
