// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The production record: one line per device operation, appended to a CSV file that stations
// may share (files/append_line.h), so that a production line can tell afterwards which part got
// which number, from which file, and how its operation ended.
//
// Columns, in this order (the header line names them):
//   time         when the operation ended: ISO 8601 local time with its offset,
//                2025-03-14T09:26:53+01:00
//   host         the computer's name
//   port         the programmer's port: "simulated", or the port's base address (378h)
//   device       the selected device (16F628A)
//   file         the program file the image was loaded from (empty: none)
//   checksum     the image's program-memory checksum (4 hex digits; empty when the device's
//                programming document gives none)
//   mode         production or prototype
//   operation    program, verify, read, blank, erase or fuses
//   serial       the serial number the part was given (program) or compared with (verify);
//                empty when there is none. On a failed program line the number is spent: no
//                other part gets it
//   result       OK, or what went wrong: the error-log line, or the status-line text
//   step         the step the operation failed in (Writing data, Comparing at VDD max); empty
//                on success
//   address      the address it failed at (1Ah, 2007h); empty when none
//   status       the exit status a quiet run ends with for this operation (0 for success);
//                empty for an operation of the window that failed without one
//   device_time  seconds of the programmer's clock the operation took (3 decimals)
// Fields that hold a comma, a quote or a line end are quoted as CSV quotes them; lines end in
// CR LF.

#include <ctime>
#include <string>

namespace vexor::session {

struct RecordLine {
    std::string time, host, port, device, file, checksum, mode, operation, serial, result, step, address, status,
        deviceTime;
};

// "time,host,port,...,device_time" and the line end.
std::string RecordHeader();
// One line of the file, with its line end.
std::string RecordText(const RecordLine& line);
// A CSV field: as it is, or in double quotes (doubled inside) when it holds a comma, a quote,
// CR or LF.
std::string CsvField(const std::string& text);
// The local time of t in ISO 8601 with the offset from UTC: 2025-03-14T09:26:53+01:00.
std::string LocalTimeText(std::time_t t);

// Appends the line to the record file (locked, whole, header first in a new file). Empty on
// success, otherwise why the record could not be written.
std::string AppendRecord(const std::string& path, const RecordLine& line);

} // namespace vexor::session
