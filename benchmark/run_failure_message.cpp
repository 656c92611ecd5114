/*
 * Builds the three labels of a failed run's message: a heading, the cause and the consequence. It
 * then shows them in the wide message layout used by the Save's messages.
 */
#include "benchmark/run_failure_message.h"

#include "benchmark/wide_message.h"
#include "platform/text.h"
#include "profile/message_window.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr const char* failed_title = "Run Failed";
constexpr const char* consequence_text =
    "This run has no time and cannot be saved; the buttons come back once every worker that started has ended.";

// The reason and what follows from it, each on up to two lines.
constexpr gadget_rect cause_place {wide_message_text_place.x, wide_message_text_place.y,
                                   wide_message_text_place.width, wide_message_text_place.height / 2};
// The consequence sits directly below the cause, and each takes half the text place's height. For
// a place 80 high, the cause covers 0 to 40 and the consequence 40 to 80.
constexpr gadget_rect consequence_place {cause_place.x, cause_place.y + cause_place.height, cause_place.width,
                                         cause_place.height};

} // namespace

void show_run_failure_message(int core_number, int error)
{
    // The cause reads, for core 3, "The worker of core 3 could not start: " followed by strerror's
    // text for error.
    const std::array<message_label, 3> labels {{
        {failed_title, wide_message_heading_place, wide_message_heading_points},
        {"The worker of core " + string_from_int(core_number) + " could not start: " + std::strerror(error),
         cause_place, wide_message_text_points},
        {consequence_text, consequence_place, wide_message_text_points},
    }};
    show_message_window(failed_title, wide_message_layout, labels);
}
