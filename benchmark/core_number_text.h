#pragma once
// A core number 1..48 in two digits, as the "Verify" rows and the worker
// threads' data texts carry it.

#include <string>

/// "01" .. "48".
std::string core_number_text(int core_number);
