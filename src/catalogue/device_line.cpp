// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_line.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/column_fields.h"
#include "catalogue/device_key.h"

namespace vexor::catalogue {

namespace {

std::int16_t Int16(std::int32_t v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<std::int16_t>(v);
}

} // namespace

DeviceLookup ReadDeviceLine(std::string_view line, DeviceRecord& record) {
    record.LastProgramAddress = ReadHexField(Columns(line, 17, 20));
    record.LastDataAddress = static_cast<std::uint16_t>(ReadHexField(Columns(line, 25, 28)));
    record.CoreType = Int16(ReadDecimalField(Columns(line, 33, 36)));
    record.ConfigFamily = Int16(ReadDecimalField(Columns(line, 41, 44)));
    record.CpWarning = Int16(ReadDecimalField(Columns(line, 50, 50)));
    record.PinCount = Int16(ReadDecimalField(Columns(line, 57, 58)));
    record.OscCalMode = Int16(ReadDecimalField(Columns(line, 65, 66)));
    const std::int32_t wrt = ReadDecimalField(Columns(line, 70, 71));
    record.WrtListNumber = static_cast<std::uint8_t>(wrt < 0 ? 0 : (wrt > 255 ? 255 : wrt));
    record.PageSize = Int16(ReadDecimalField(Columns(line, 74, 75)));

    DeviceLookup out;
    out.result = LookupResult::Found;
    if (line.size() > 78) {
        out.hasVddTexts = true;
        out.vddMinText = std::string(Columns(line, 74, 76));
        out.vddMaxText = std::string(Columns(line, 79, 81));
        record.VddMin = ReadVoltageField(out.vddMinText);
        record.VddMax = ReadVoltageField(out.vddMaxText);
    }
    return out;
}

DeviceLookup LoadDeviceRecord(const std::filesystem::path& file, std::string_view name, DeviceRecord& record) {
    const auto lines = ReadCatalogueLines(file);
    DeviceLookup out;
    if (!lines) {
        out.result = LookupResult::CatalogueMissing;
        return out;
    }
    const std::string key = DeviceKey(name);
    for (const std::string& line : *lines)
        if (LineStartsWithKey(line, key)) return ReadDeviceLine(line, record);
    out.result = LookupResult::NotFound;
    return out;
}

} // namespace vexor::catalogue
