#include "tools/zorq5/report_file.h"

#include "platform/files.h"
#include "platform/signals.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* report_name = "system.zorq";
constexpr mode_t read_write_for_all = 0666;

/// The longest report: every label, every value cut at the line bound, and
/// the line end of each.
constexpr std::uint64_t longest_report_bytes()
{
    std::uint64_t bytes = 0;
    for (const sysinfo_item& item : sysinfo_items)
        bytes += item.label.size() + 1 + line_length_limit + 1;
    return bytes;
}

// The benchmark keeps line_length_limit bytes of a line and reads
// file_read_limit bytes of the report: every item always reaches it whole.
static_assert(longest_report_bytes() <= file_read_limit, "the longest report must fit what the benchmark reads");

bool write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool write_system_report(const std::filesystem::path& data_folder, const machine_facts& facts)
{
    std::string text;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        text += sysinfo_items[k].label;
        text += '\n';
        text += std::string_view(facts[k]).substr(0, line_length_limit);
        text += '\n';
    }

    std::string temporary = (data_folder / (std::string(report_name) + ".XXXXXX")).string();
    // Ending now would leave the temporary file; a size limit fails the write.
    termination_deferred deferred;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private; give it the mode a plain create would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, read_write_for_all & ~mask) == 0 && write_all(fd, text);
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), (data_folder / report_name).c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
