// What a list box does with the keyboard and the mouse.
#pragma once

#include "user/controls/list_box.h"

namespace kx::platform::list {

void key_down(ListBox& box, WPARAM key);
void character(ListBox& box, WPARAM c);

void button_down(ListBox& box, POINT client_point, WPARAM keys);
void mouse_moved(ListBox& box, POINT client_point);
void button_up(ListBox& box);

} // namespace kx::platform::list
