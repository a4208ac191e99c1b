// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/production_record.h"

#include <cstdio>
#include <cstdlib>

#include "files/append_line.h"

namespace vexor::session {

std::string RecordHeader() {
    return "time,host,port,device,file,checksum,mode,operation,serial,result,step,address,status,device_time\r\n";
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

std::string RecordText(const RecordLine& l) {
    std::string text;
    bool first = true;
    for (const std::string* field : {&l.time, &l.host, &l.port, &l.device, &l.file, &l.checksum, &l.mode, &l.operation,
                                     &l.serial, &l.result, &l.step, &l.address, &l.status, &l.deviceTime}) {
        if (!first) text += ',';
        first = false;
        text += CsvField(*field);
    }
    return text + "\r\n";
}

std::string LocalTimeText(std::time_t t) {
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return {};
    char text[40];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0) return {};
    const long offset = local.tm_gmtoff / 60; // minutes east of UTC
    const long hours = std::labs(offset) / 60;
    const long minutes = std::labs(offset) % 60;
    char zone[48];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', hours, minutes);
    return std::string(text) + zone;
}

std::string AppendRecord(const std::string& path, const RecordLine& line) {
    return files::AppendLine(path, RecordHeader(), RecordText(line));
}

} // namespace vexor::session
