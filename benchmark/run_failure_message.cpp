#include "benchmark/run_failure_message.h"

#include "platform/text.h"
#include "profile/message_window.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr const char* failed_title = "Run Failed";
constexpr const char* consequence_text =
    "This run has no time and cannot be saved; the buttons come back once every worker that started has ended.";

// The size of the Save's messages.
constexpr message_layout layout {
    .window = {0, 0, 480, 200},
    .panel = {-5, -12, 480, 200},
    .ok = {203, 124, 75, 23},
};
constexpr gadget_rect heading_place {13, 19, 453, 30};
constexpr int heading_points = 16;
constexpr gadget_rect cause_place {13, 54, 453, 32};
constexpr gadget_rect consequence_place {13, 86, 453, 32};
constexpr int text_points = 10;

} // namespace

void show_run_failure_message(int core_number, int error)
{
    const std::array<message_label, 3> labels {{
        {failed_title, heading_place, heading_points},
        {"The worker of core " + string_from_int(core_number) + " could not start: " + std::strerror(error),
         cause_place, text_points},
        {consequence_text, consequence_place, text_points},
    }};
    show_message_window(failed_title, layout, labels);
}
