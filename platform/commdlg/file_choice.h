// What OK does with the name in the file name edit: patterns filter the files list, a folder is
// opened, a file is checked as the flags ask and, once the user confirms what they ask to be
// confirmed, becomes the dialog's answer.
#pragma once

#include "commdlg/file_dialog.h"

namespace kx::platform {

void choose_typed_name(FileDialog& d);

} // namespace kx::platform
