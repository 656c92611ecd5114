/*
 * Creates one centred bold label on main_panel for each table entry, taking its text and y from
 * the table, and keeps the handles in current_labels so that the hide reaches only this run's
 * labels.
 */
#include "benchmark/wait_labels.h"

#include "benchmark/app_globals.h"

#include <array>
#include <vector>

namespace {

constexpr int label_x = 12;
constexpr int label_w = 444;
constexpr int label_h = 16;

struct wait_label {
    const char* text;
    int y;
};

constexpr std::array<wait_label, 4> wait_label_table {{
    {"Benchmark Zendaric 2010", 10},
    {"Please Wait", 35},
    {"Thanks To Use Zendaric 2010", 60},
    {"Support Zendaric 2010", 85},
}};

/// The labels of the run in progress.
std::vector<gadget> current_labels;

} // namespace

void show_wait_labels()
{
    for (const wait_label& l : wait_label_table) {
        gadget label = create_label(l.text, label_x, l.y, label_w, label_h, main_panel, label_centred);
        set_gadget_font(label, font_bold);
        current_labels.push_back(label);
    }
}

void hide_wait_labels()
{
    for (gadget label : current_labels)
        hide_gadget(label);
    // Emptied so that the next run's four labels make a fresh list; the gadgets themselves are
    // only hidden.
    current_labels.clear();
}
