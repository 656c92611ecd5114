#include "benchmark/startup.h"

#include "assets/pictures.h"
#include "benchmark/app_globals.h"
#include "benchmark/event_loop.h"
#include "benchmark/fades.h"
#include "benchmark/layered_window.h"
#include "benchmark/main_panel.h"
#include "benchmark/system_report.h"
#include "benchmark/verify_window.h"
#include "engine/prime_counter.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "profile/elapsed_time.h"

namespace {

constexpr int main_window_x = 200;
constexpr int main_window_y = 200;
constexpr int main_window_w = 480;
constexpr int main_window_h = 510;
constexpr int main_window_style = window_title_bar | window_hidden;

constexpr int opaque = 255;
/// Ticks a second: the quit test every 20 ms, the run monitor every 40 ms.
constexpr double monitor_rate = 50.0;

void poll_pairs(int count)
{
    for (int i = 0; i < count; ++i)
        poll_pair();
}

/// The reporter leaves "data/system.zorq"; the old spelling with a backslash
/// goes too, so that every start asks the reporter for a fresh report.
void delete_system_report()
{
    delete_file("data\\system.zorq");
    delete_file("data/system.zorq");
}

} // namespace

void run_benchmark_app()
{
    // The pictures first: every later load finds them by name.
    for (const embedded_picture& p : zendaric_picture_table())
        incbin_register(p.name, p.data, p.size);
    start_gui();

    // No report of an earlier start may be read.
    poll_pairs(2);
    delete_system_report();
    poll_pairs(3);

    // report_lines, sysinfo_display and sysinfo_values are static arrays.
    poll_pair();

    font_small = load_gui_font("Tahoma", 7, 0, 0, 0, 0);
    font_bold = load_gui_font("Tahoma", 10, 1, 0, 0, 0);
    font_clock = load_gui_font("Tahoma", 40, 0, 0, 0, 0);
    poll_pairs(2);

    main_window = create_window("", main_window_x, main_window_y, main_window_w, main_window_h, nullptr,
                                main_window_style);
    set_gadget_text(main_window, " Developer : Ombrio Falcanetti");
    set_gadget_pixmap(main_window, load_pixmap("icona.png"), pixmap_icon_or_background);
    poll_pairs(2);

    // On screen, but fully transparent, its client area still empty.
    set_window_layered(main_window, 1, 0);
    set_window_key_and_alpha(main_window, colour_key_red, 0);
    show_gadget(main_window);

    fade_main_window(fade1);
    poll_pair();

    // The rows' arrays and profile_lines are static arrays.
    build_verify_window();

    for (int k = first_core_number; k <= last_core_number; ++k) {
        set_gadget_font(verify_expected_fields[k], font_small);
        set_gadget_font(verify_found_fields[k], font_small);
        set_gadget_font(verify_core_labels[k], font_small);
    }

    set_gadget_font(main_window, font_bold);
    poll_pair();

    // The window keeps fade 1's opacity and its start-up title meanwhile.
    load_system_report();

    poll_pair();
    build_main_panel();

    fill_info_area(info_area);

    show_gadget(main_panel);
    poll_pair();
    disable_gadget(info_area);
    disable_gadget(time_area);
    disable_gadget(save_button);
    disable_gadget(stop_button);

    monitor_timer = create_timer(monitor_rate, nullptr);

    // From here on an ordinary opaque window.
    fade_main_window(fade2);
    set_window_key_and_alpha(main_window, colour_key_red, opaque);
    set_window_layered(main_window, 0, 0);

    set_gadget_text(main_window, "Zendaric V3.1.0");
    activate_window(main_window);
    poll_pair();

    delete_system_report();
    poll_pair();

    run_event_loop();
}
