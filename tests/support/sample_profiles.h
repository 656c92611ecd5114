#pragma once
// What the tests of both windowed programs expect of a profile: the sample
// system values and profile lines they save, the texts a profile detail
// window shows for given lines, and the names a Save gives a profile, made
// by the name rule itself so that only the rule's own test spells them out.

#include "profile/detail_captions.h"
#include "profile/result_profile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The sample value of system-information item k: "value <k>".
std::string sample_sysinfo_value(int k);
/// Every item's sample value, in item order.
std::array<std::string, profile_sysinfo_lines> sample_sysinfo_values();

/// The run every sample profile holds: 1 min 23.45 s ("00:01:23:45").
inline constexpr std::int32_t sample_elapsed_ms = 83450;

/// A Save's lines under these names: the sample values, the sample run on
/// that many cores, and a checksum that matches.
std::vector<std::string> sample_profile_lines(const std::string& user, const std::string& test, std::int32_t cores);

/// sample_profile_lines with these names in full, but its checksum made over
/// the first line_length_limit characters of each, what a reader keeps of
/// them; as a crafted file could hold them.
std::vector<std::string> sample_profile_lines_with_long_names(const std::string& user, const std::string& test,
                                                               std::int32_t cores);

/// A detail window shows its 15 captioned fields, then the time field.
inline constexpr std::size_t detail_text_count = detail_rows + 1;

/// What a detail window shows for a valid profile of these lines: lines
/// 0..12, 14 (cores), 15 (user), then 13 (the time).
std::vector<std::string> expected_detail_texts(const std::vector<std::string>& lines);
/// What a detail window shows with no profile: every field empty.
std::vector<std::string> empty_detail_texts();

/// The path a Save at the installed clock's time writes for these names:
/// profile_base_name with profile_extension.
std::string saved_profile_path(const std::string& user, const std::string& test);
/// The file name alone, as the file system and its dialogs list it (UTF-8).
std::string saved_profile_file_name(const std::string& user, const std::string& test);
