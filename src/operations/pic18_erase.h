#pragma once
// The PIC18 chip erase, the PIC18 row of the Erase command: with the part powered up in
// programming mode, table pointer to 3C0004h, a table write of 80h there (the chip-erase
// request), two NOPs, then the bulk-erase time. The caller switches the part off afterwards.

#include "operations/session.h"

namespace vexor::operations {

// Nine 4-bit commands with their payloads, then a wait of at least the part's bulk erase
// time (P11) and a millisecond more; a shorter wait before the supply goes off leaves the part
// unerased.
void Erase18F(Session& session);

} // namespace vexor::operations
