// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/session.h"

#include <cmath>
#include <cstdio>

#include "session/settings.h"

namespace vexor::operations {

Session::Session(session::Context& c)
    : context(c), lines(c.lines), name(c.window.panelDevice.caption), core(c.DeviceRecord.CoreType),
      pacer(c.clock, c.frontend, c.window.stopRequested),
      part(catalogue::FindPartProgramming(name).value_or(catalogue::PartProgramming{})),
      enhanced(catalogue::FindEnhancedPart(name)) {
    if (!enhanced && core == catalogue::CoreEnhanced) enhanced = catalogue::DefaultEnhancedPart();
    icsp.parityMode = c.DeviceRecord.ParityMode != 0;
    icsp.core12 = catalogue::IsTwelveBit(core);
    icsp.commandGapUs = part.commandToDataUs;
    if (part.highBitsReadOne) icsp.readMask = 0xFFF;
    // The routing and power-up rules of the lines follow the window as it is now. A part whose
    // document asks VPP within a short time of VDD gets no ICSP delay between them.
    lines.setDevice(name, c.DeviceRecord.PinCount);
    lines.setIcsp(c.window.chkICSP.checked && part.vppWithinUs == 0, c.window.cmbICSP.text);
}

bool Session::starts(std::string_view prefix) const {
    return std::string_view(name).substr(0, 5) == prefix;
}

bool Session::production() const {
    return session::IsProduction(context.settings);
}

bool IsErasable(std::int16_t core) {
    if (core == catalogue::CoreFlashMid || core == catalogue::CoreEnhanced || core == catalogue::CoreFlashRows)
        return true;
    return core == catalogue::CoreFlash1 || core == catalogue::CoreFlash6 || core == catalogue::CoreFlash8 ||
           core == catalogue::CoreFlash9 || core == catalogue::CoreFlash87xA || core == catalogue::CoreBaseline;
}

bool CalibrationAtLastAddress(std::int16_t oscCalMode) {
    return oscCalMode == 2 || oscCalMode == 3 || oscCalMode == 5 || oscCalMode == 7 || oscCalMode == 8;
}

std::optional<std::uint32_t> CalibrationWordAddress(const catalogue::DeviceRecord& d,
                                                    const catalogue::PartProgramming& part) {
    if (!CalibrationAtLastAddress(d.OscCalMode) || d.LastProgramAddress < part.flashDataWords) return std::nullopt;
    return d.LastProgramAddress - part.flashDataWords;
}

std::optional<std::uint32_t> CalibrationWordAddress(const Session& s) {
    return CalibrationWordAddress(s.device(), s.part);
}

long RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    auto result = static_cast<long>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2) != 0)) ++result;
    return result;
}

int ProgressStep(int last) {
    const long step = RoundHalfEven(static_cast<double>(last) / 20.0);
    return step < 1 ? 1 : static_cast<int>(step);
}

std::string HexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%XH", static_cast<unsigned>(address));
    std::string result = text;
    result.back() = 'h';
    return result;
}

} // namespace vexor::operations
