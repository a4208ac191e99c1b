#include "app/image_utility_commands.h"

#include "app/file_command_steps.h"
#include "app/model/buffer_views.h"
#include "app/model/program_file_load.h"
#include "image/calibration_file.h"
#include "image/hex16_to_8.h"

namespace vexor::app {

namespace {

model::FileDialog CalibrationDialog(const model::Context& c) {
    return {.title = {}, .filter = CalibrationFilter, .initialFolder = c.settings.LastFolder, .fileName = {}};
}

} // namespace

void mnuSaveCal_Click(model::Context& c) {
    const auto name = ChosenName(c.frontend.saveFile(CalibrationDialog(c)));
    if (!name) return;
    RememberFolder(c, *name);
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const image::SaveResult saved = image::SaveCalibrationData(c.MemoryImage, device, *name);
    if (saved.Status != image::SaveStatus::Saved) TellWriteFailure(c, *name, saved.Error);
}

void mnuLoadCal_Click(model::Context& c) {
    const auto name = ChosenName(c.frontend.openFile(CalibrationDialog(c)));
    if (!name) return;
    RememberFolder(c, *name);
    model::LoadProgramFile(c, *name, true);
}

void cmdHex16to8_Click(model::Context& c) {
    image::ConvertHex16To8(c.MemoryImage);
    model::RefreshProgramView(c);
}

} // namespace vexor::app
