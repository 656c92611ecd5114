#pragma once
// Display: a slot's check box opens a modeless window with the whole profile
// remembered for the slot, and closes it again at its next action.

/// The Display check box's handler for slot k = 1..6.
void on_display_slot(int k);

/// Opens slot k's detail window, titled with the slot's test name, and fills
/// it from a fresh reading of the slot's file; when the checksum fails the
/// fields stay empty after the "Invalid Profile" message.
void show_slot_profile(int k);
