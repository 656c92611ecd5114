#pragma once
// Where tests and benchmarks take the toolkit's place: they feed and read the
// event queue, replace the file dialog and drive the waits. Declared apart
// from gui.h, which holds what the programs call, and free of Qt, so a
// benchmark can use them without the test helpers of gui_testing.h. Each is
// defined beside the state it reaches (the queue, the dialog).

#include "platform/gui.h"

#include <cstddef>
#include <functional>
#include <string>

/// Queues an event; one equal to an event still queued merges into it. The
/// widgets queue through it, and tests post as the window system would.
void post_event(int id, gadget source);
std::size_t queued_event_count();

/// Replaces the file-open dialog; an empty function restores the real one.
void replace_request_file(
    std::function<std::string(const std::string& title, const std::string& filter, const std::string& initial_folder)> hook);

/// Called by wait_event each time it finds the queue empty, before it blocks;
/// a test uses it to post the next event, advance its clock or end the run.
/// While a hook is set wait_event never blocks: it dispatches pending
/// messages and asks the hook again until an event is queued.
void set_idle_hook(std::function<void()> hook);
