#pragma once
// The PIC18 chip erase, the PIC18 row of the Erase command: with the part powered up in
// programming mode, the part's bulk erase keys (3F3Fh to 3C0005h on the parts that have a
// second key, then 0080h or 8F8Fh to 3C0004h), two NOPs, then the bulk-erase time. The caller
// switches the part off afterwards.

#include "operations/session.h"

namespace vexor::operations {

// Nine 4-bit commands with their payloads (fifteen with the second key), then a wait of at least the part's bulk erase
// time (P11) and a millisecond more; a shorter wait before the supply goes off leaves the part
// unerased.
void Erase18F(Session& session);

} // namespace vexor::operations
