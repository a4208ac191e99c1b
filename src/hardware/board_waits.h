// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer board's own waits: how long its supply takes to come up and to go down, to
// settle at a new level, how long the step line must stay low for the level counter to go
// back to 5.0 V, and the pause after a finished operation. They belong to the board, not to
// any part's programming document: a shorter wait than the board needs leaves the part's
// address counter where it was (the supply did not fall far enough) or programs it at a
// level the supply has not reached yet. The defaults are the waits the program has always
// used; only a board measured to need less should be given less (board.ini, see the README).

namespace vexor::hardware {

struct BoardWaits {
    // Supply and programming voltage on, until the first command.
    float powerUpMs = 100;
    // Supply on, until the programming voltage, on 18-pin parts other than the 16F81x and
    // 16C55x (their socket's supply rises more slowly).
    float powerUp18PinMs = 100;
    // Supply off, until it may come on again: the part must have reset its address counter.
    float powerOffMs = 250;
    // The supply level moved, until the part is used at the new level.
    float levelChangeMs = 250;
    // The step line held low to bring the level counter back to the 5.0 V position.
    float resetPulseMs = 250;
    // After an operation that did its work, before it reports.
    float afterOperationMs = 500;

    bool operator==(const BoardWaits&) const = default;
};

} // namespace vexor::hardware
