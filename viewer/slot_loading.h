#pragma once
// Load: a slot's Load button asks for a profile and fills the slot's row, the
// file and test name it remembers, and its score bar.

/// The Load button's handler for slot k = 1..6.
void on_load_slot(int k);

/// Asks for a profile and, unless the choice is cancelled, fills slot
/// current_slot from it and leaves its score in slot_score, whether or not
/// its checksum matches (a mismatch adds the "Invalid Profile" message).
void load_profile_into_slot();
