// What a file dialog shows of its folder: the folder's name, the folders list (the drive, the
// folders down to the current one, open, then its own folders, closed) and the files list.
#pragma once

#include "commdlg/file_dialog.h"

namespace kx::platform {

// The folder itself, with its links resolved; none when it is no existing folder on the drive.
std::optional<std::filesystem::path> existing_folder(const std::filesystem::path& host);
// The folder that a name gives from `from`, with its links resolved; none when that is no existing
// folder on the drive.
std::optional<std::filesystem::path> folder_on_drive(std::string_view name,
                                                     const std::filesystem::path& from);

void show_folder(FileDialog& d); // the folder's name and both lists
void show_files(FileDialog& d);  // the files of the folder that match the patterns
// Goes to the folder selected in the folders list.
void open_listed_folder(FileDialog& d);

// The owner-drawn items of the folders list: a folder picture before the name, indented by depth.
void measure_folder_item(HWND dialog, MEASUREITEMSTRUCT& item);
void draw_folder_item(const DRAWITEMSTRUCT& item);

} // namespace kx::platform
