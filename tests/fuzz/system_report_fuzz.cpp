// Feeds arbitrary bytes to the system-information import as the reporter's
// "data/system.zorq" and checks what the info area and every saved profile
// rely on: at most 400 lines kept, no item beyond the 13, each item either
// empty or its caption followed by a value that is a kept line after its
// label (or "" past the last line), no value holding a line-ending byte, and
// a label on the first line always found when a second line follows.

#include "benchmark/sysinfo_items.h"
#include "benchmark/system_report.h"
#include "platform/shell.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The working folder for the whole run, with data/ inside.
std::unique_ptr<temp_folder> folder;

void write_report(const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen("data/system.zorq", "wb");
    check(f != nullptr);
    check(std::fwrite(data, 1, size, f) == size);
    check(std::fclose(f) == 0);
}

void clear_import()
{
    report_lines = {};
    report_last_index = -1;
    report_cursor = 0;
    sysinfo_display = {};
    sysinfo_values = {};
}

std::string_view kept(std::int32_t index)
{
    return index <= report_last_index ? std::string_view(report_lines[static_cast<std::size_t>(index)])
                                      : std::string_view();
}

/// True when some kept line equals the label and the line after it is value.
bool follows_label(std::string_view label, std::string_view value)
{
    for (std::int32_t i = 0; i <= report_last_index; ++i) {
        if (kept(i) == label && kept(i + 1) == value)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    start_gui();
    folder = std::make_unique<temp_folder>();
    // The report is always there and writable, so the reporter is never asked for.
    replace_open_url([](const std::string&) { std::abort(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    clear_import();
    write_report(data, size);
    load_system_report();

    check(report_last_index >= -1 && report_last_index < report_capacity);
    check((size == 0) == (report_last_index == -1));
    for (std::size_t k = 0; k < static_cast<std::size_t>(report_capacity); ++k) {
        const std::string& value = sysinfo_values[k];
        const std::string& display = sysinfo_display[k];
        if (k >= static_cast<std::size_t>(sysinfo_item_count)) {
            check(value.empty() && display.empty());
            continue;
        }
        check(value.find_first_of(std::string("\n\r\0", 3)) == std::string::npos);
        const sysinfo_item& item = sysinfo_items[k];
        if (display.empty()) {
            check(value.empty());
            // The first line always begins a pass and meets every label.
            check(!(report_last_index >= 1 && kept(0) == item.label));
            continue;
        }
        check(display == std::string(item.info_caption) + value);
        check(follows_label(item.label, value));
    }
    return 0;
}
