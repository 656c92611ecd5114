#pragma once
// The window in which one result profile is shown, shared by the benchmark's
// view and the viewer's detail windows: right-aligned captions, each with a
// text field (detail_rows of them), and one large time field, on the
// "sfondoz7.png" background.
// It handles no event: the caller runs the window's loop and frees it.

#include "platform/gui.h"
#include "profile/detail_captions.h"

#include <array>
#include <span>
#include <string>

/// The gadgets a caller fills. Freeing window frees them all.
struct profile_detail {
    gadget window = nullptr;
    /// fields[k] stands beside detail_captions[k].
    std::array<gadget, detail_rows> fields {};
    gadget time_field = nullptr;
};

/// Builds the window, 525 x 520, centred on the desktop, with the title bar,
/// close box and "icona.png" icon; shown at once unless hidden is true. The
/// captions and fields use a "Tahoma" 10 loaded here; the time field uses
/// time_font (the benchmark's view "Tahoma" 40, the viewer "Tahoma" 32).
/// Every field starts empty.
profile_detail profile_detail_layout(const std::string& title, bool hidden, font time_font);

/// The fill rule for a profile that passed its check, given its lines (at
/// least up to the user name): field k = line k for each system-information
/// item, the time field = the elapsed time line, the "Zendaric Level" field
/// = the cores line, the "User Name" field = the user name line. The test
/// name and the checksum have no field.
void fill_profile_detail(const profile_detail& detail, std::span<const std::string> lines);
