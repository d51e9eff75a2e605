// What an edit control does with the keyboard and the mouse.
#pragma once

#include "user/controls/edit_control.h"

namespace kx::platform::edit {

void key_down(EditControl& edit, WPARAM key);
void character(EditControl& edit, WPARAM c);

void button_down(EditControl& edit, POINT client_point, bool extend);
void mouse_moved(EditControl& edit, POINT client_point);
void button_up(EditControl& edit);
void double_click(EditControl& edit, POINT client_point);

} // namespace kx::platform::edit
