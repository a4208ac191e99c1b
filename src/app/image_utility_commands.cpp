// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_utility_commands.h"

#include "app/file_command_steps.h"
#include "image/calibration_file.h"
#include "image/hex16_to_8.h"
#include "session/buffer_views.h"
#include "session/program_file_load.h"

namespace vexor::app {

namespace {

session::FileDialog CalibrationDialog(const session::Context& c) {
    return {.title = {}, .filter = CalibrationFilter, .initialFolder = c.settings.LastFolder, .fileName = {}};
}

} // namespace

void mnuSaveCal_Click(session::Context& c) {
    const auto name = ChosenName(c.frontend.saveFile(CalibrationDialog(c)));
    if (!name) return;
    RememberFolder(c, *name);
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const image::SaveResult saved = image::SaveCalibrationData(c.MemoryImage, device, *name);
    if (saved.Status != image::SaveStatus::Saved) TellWriteFailure(c, *name, saved.Error);
}

void mnuLoadCal_Click(session::Context& c) {
    const auto name = ChosenName(c.frontend.openFile(CalibrationDialog(c)));
    if (!name) return;
    RememberFolder(c, *name);
    session::LoadProgramFile(c, *name, true);
}

void cmdHex16to8_Click(session::Context& c) {
    image::ConvertHex16To8(c.MemoryImage);
    session::RefreshProgramView(c);
    // The buffer no longer holds what its file holds.
    session::MarkBufferEdited(c);
}

} // namespace vexor::app
