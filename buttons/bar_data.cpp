/*
 * Supplies the bar's defaults, template variant 0 when horizontal and 2 when vertical, and zeroes
 * button records before naming them.
 */
#include "bar_data.h"

#include <cstring>

POINT DefaultBarPosition(BOOL horizontal) {
    return horizontal ? POINT{24, 187} : POINT{232, 131};
}

int DefaultSizeVariant(BOOL horizontal) {
    return horizontal ? 0 : 2;
}

void ClearButtons(ButtonRecords& buttons) {
    for (ButtonRecord& button : buttons) {
        button = ButtonRecord{};
        std::strcpy(button.name, "Empty");
    }
}
