// Drive C: of a session: the folder that SessionOptions::drive_root names (the root of the file
// system when empty). Names of the drive ("C:\WORK\NOTES.TXT", "\WORK") and host paths inside that
// folder map onto each other; the names within keep their Linux spelling.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

inline constexpr char drive_letter = 'C';

// The drive's folder, absolute, with its links resolved.
std::filesystem::path drive_root();

// True for "C:\..." and "C:/..." (either case), the forms that name a place on the drive.
bool has_drive(std::string_view name);

// The host path of `name` taken from `folder` (a host path on the drive): a name with the drive or
// with a leading separator counts from the root, any other from the folder. Backslashes and
// slashes separate; "." and ".." are resolved by name and never climb above the root. None for a
// name of another drive.
std::optional<std::filesystem::path> host_path_on_drive(std::string_view name,
                                                        const std::filesystem::path& folder);

// "C:\" followed by the path below the root, for a host path on the drive: links are resolved
// first, so a link that leads outside is outside. None outside the drive, or for a name that a
// backslash in it would make ambiguous.
std::optional<std::string> drive_path_of(const std::filesystem::path& host);

} // namespace kx::platform
