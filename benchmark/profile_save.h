#pragma once
// Save: the name dialog, then the last completed run with the system
// information written as an enciphered, checksummed profile in data/.

#include "platform/gui.h"

#include <string>

extern std::string profile_user_name;
extern std::string profile_test_name;

void save_profile();
void ask_profile_names();
void store_user_name(gadget field);
void store_test_name(gadget field);
