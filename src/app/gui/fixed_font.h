// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font of the buffer lists and of every hexadecimal field: Courier New 9 pt where it is
// installed, otherwise the first fixed-pitch family of DejaVu Sans Mono, Liberation Mono and
// Monospace, otherwise any installed fixed-pitch family, at 9 pt. A family is taken only when
// the font Qt finds for it is fixed-pitch and draws every hexadecimal digit equally wide, so
// that the columns line up: an alias such as "monospace" may resolve to a proportional font.

#include <QFont>

namespace vexor::gui {

QFont listFont();

// Whether the font draws the hexadecimal digits, the blank and the colon equally wide.
bool drawsFixedPitch(const QFont& font);

} // namespace vexor::gui
