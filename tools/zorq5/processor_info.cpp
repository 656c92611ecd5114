/*
 * Describes the processor from /proc/cpuinfo and the cpu folders in sysfs. The name is the model
 * name field, and the clock is the highest cpufreq maximum or else the cpuinfo MHz field. The core
 * count comes from the online list, and the level 2 cache from cpu0's cache index folders. Each
 * part is read on its own, so a missing file leaves only its field empty.
 */
#include "tools/zorq5/processor_info.h"

#include "tools/zorq5/text_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long long khz_per_mhz = 1000;
constexpr std::string_view cache_level_2 = "2";

/// The highest cpufreq limit of any processor; many virtual machines have none.
std::optional<unsigned long long> highest_cpufreq_khz(const fs::path& cpus)
{
    std::optional<unsigned long long> highest;
    std::error_code error;
    // A missing folder ends the loop without throwing. The unsorted order does not matter because
    // only the maximum is kept; zero or unparsable limits are ignored.
    for (const auto& entry : fs::directory_iterator(cpus, error)) {
        if (!is_numbered_name(entry.path().filename().string(), "cpu"))
            continue;
        const auto text = read_first_line(entry.path() / "cpufreq/cpuinfo_max_freq");
        const auto khz = text ? leading_number(*text) : std::nullopt;
        if (khz && *khz > 0)
            highest = std::max(highest.value_or(0), *khz);
    }
    return highest;
}

std::optional<std::string> read_max_clock(const fs::path& root, const std::optional<std::string>& cpuinfo)
{
    if (const auto khz = highest_cpufreq_khz(root / "sys/devices/system/cpu"))
        return std::to_string((*khz + khz_per_mhz / 2) / khz_per_mhz) + " MHz";
    if (!cpuinfo)
        return std::nullopt;
    const auto mhz_text = find_keyed_value(*cpuinfo, "cpu MHz");
    if (!mhz_text)
        return std::nullopt;
    char* end = nullptr;
    const double mhz = std::strtod(mhz_text->c_str(), &end);
    // This rejects text with no number, zero, negatives, NaN (which fails mhz > 0) and values
    // above 1e9, before rounding with llround.
    if (end == mhz_text->c_str() || !(mhz > 0) || mhz > 1e9)
        return std::nullopt;
    return std::to_string(std::llround(mhz)) + " MHz";
}

/// sysfs writes cache sizes as "1280K"; a few architectures as "2M".
std::optional<std::string> cache_size_text(const std::string& size)
{
    const auto number = leading_number(size);
    if (!number)
        return std::nullopt;
    // find_first_not_of returns npos for all digits, so min clamps it. "1280K" splits into 1280
    // and "K", giving "1280 KB"; "512" gives "512 bytes"; any other unit gives nullopt.
    const std::size_t digits = std::min(size.find_first_not_of("0123456789"), size.size());
    const std::string unit = trim_blanks(std::string_view(size).substr(digits));
    if (unit == "K")
        return std::to_string(*number) + " KB";
    if (unit == "M")
        return std::to_string(*number) + " MB";
    if (unit.empty())
        return std::to_string(*number) + " bytes";
    return std::nullopt;
}

std::optional<std::string> read_cache_l2(const fs::path& root)
{
    std::error_code error;
    // Folders are taken in directory order, and the first level 2 index with a readable size
    // decides. If that size has an unknown form, the function returns nullopt without trying other
    // indexes.
    for (const auto& entry : fs::directory_iterator(root / "sys/devices/system/cpu/cpu0/cache", error)) {
        if (!entry.path().filename().string().starts_with("index"))
            continue;
        if (read_first_line(entry.path() / "level") != cache_level_2)
            continue;
        if (const auto size = read_first_line(entry.path() / "size"))
            return cache_size_text(*size);
    }
    return std::nullopt;
}

} // namespace

// "0-3,8,10-11" counts 4 + 1 + 2 = 7. A single number such as "8" counts as a one-element range.
std::optional<unsigned> count_cpu_list(const std::string& list)
{
    unsigned count = 0;
    std::istringstream ranges(list);
    std::string range;
    while (std::getline(ranges, range, ',')) {
        const std::size_t dash = range.find('-');
        const auto first = leading_number(range);
        const auto last = dash == std::string::npos ? first : leading_number(range.substr(dash + 1));
        // A range with a missing number or a reversed one, such as "3-0", makes the whole list
        // malformed.
        if (!first || !last || *last < *first)
            return std::nullopt;
        count += static_cast<unsigned>(*last - *first + 1);
    }
    // An empty list, which has no ranges, counts zero and gives nullopt.
    if (count == 0)
        return std::nullopt;
    return count;
}

processor_info read_processor_info(const fs::path& root)
{
    processor_info info;
    const auto cpuinfo = read_whole_file(root / "proc/cpuinfo");
    if (cpuinfo)
        info.name = find_keyed_value(*cpuinfo, "model name");
    info.max_clock = read_max_clock(root, cpuinfo);
    if (const auto online = read_first_line(root / "sys/devices/system/cpu/online")) {
        if (const auto count = count_cpu_list(*online))
            info.cores = std::to_string(*count);
    }
    info.cache_l2 = read_cache_l2(root);
    return info;
}
