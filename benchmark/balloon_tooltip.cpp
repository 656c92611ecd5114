/*
 * Forwards to the platform's attach_balloon_tip and always returns 0.
 */
#include "benchmark/balloon_tooltip.h"

int attach_balloon_tooltip(gadget control, const std::string& text, const std::string& title)
{
    attach_balloon_tip(control, text, title);
    return 0;
}
