// 16-bit arithmetic of the value classes: results wrap as they did on the 16-bit machine.
#pragma once

inline short KxWrap16(int value) {
    return static_cast<short>(value);
}
