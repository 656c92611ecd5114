/*
 * Prefixes two zeros and keeps two characters: 7 gives "07".
 */
#include "benchmark/core_number_text.h"

#include "platform/text.h"

std::string core_number_text(int core_number)
{
    return string_right("00" + string_from_int(core_number), 2);
}
