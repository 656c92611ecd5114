#include "tools/zorq5/report_file.h"

#include "platform/signals.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* report_name = "system.zorq";
constexpr mode_t read_write_for_all = 0666;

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
        text += facts[k];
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
