#pragma once
// Load: the modal "Zendaric View" window showing one saved profile.

void view_profile();
