// The timed runs: which slots of the buttons are due at a moment, and what a run changes in them.
#pragma once

#include "bar_data.h"
#include "local_clock.h"

// Whether the slot runs now: armed, its time reached today, and either a once slot or one that
// has not run today yet.
BOOL SlotIsDue(const TimerSlot& slot, const LocalMoment& now);

// After a timed run: a once slot is disarmed; the slot remembers when it ran.
void MarkSlotRun(TimerSlot& slot, const LocalMoment& now);

// Runs every due slot of the buttons that have a script, in order (each button's weekday slot,
// then its daily one): `run(index)` runs the button's script, then the slot is marked and
// `save(index)` keeps the button.
template <class Run, class Save>
void RunDueSlots(ButtonRecords& buttons, const LocalMoment& now, Run run, Save save) {
    for (int index = 0; index < kButtonCount; ++index) {
        ButtonRecord& button = buttons[index];
        for (int slot : {now.weekday, kDailySlot}) {
            if (!button.path[0] || !SlotIsDue(button.slots[slot], now))
                continue;
            run(index);
            MarkSlotRun(button.slots[slot], now);
            save(index);
        }
    }
}
