#include "operations/program_file_load.h"

#include "app/model/error_log.h"
#include "image/program_file_reader.h"

namespace vexor::operations {

bool LoadProgramFileShown(model::Context& c, const std::string& path) {
    auto& w = c.window;
    w.Barra.visible = true;
    w.Barra.percent = 0;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "reading...";
    const image::SelectedDevice device{w.panelDevice.caption, c.DeviceRecord};
    image::LoadOptions options;
    options.Progress = [&c](int percent) {
        c.window.Barra.percent = percent;
        c.frontend.processEvents();
    };
    const auto result = image::LoadProgramFile(c.MemoryImage, device, path, options);
    const auto hide = [&w] {
        w.Barra.visible = false;
        w.txtStatus.visible = false;
    };
    if (result.Status == image::LoadStatus::NotFound) {
        if (c.QuietMode) model::WriteErrorLog(c, model::ErrorLine::FileNotFound);
        c.frontend.message("file not found", "Vexor 2", model::Icon::Exclamation);
        hide();
        return false;
    }
    if (result.ConfigMissing)
        c.frontend.message("This file don't have configuration bits, please set the fuses", "Configuration missing");
    c.frontend.processEvents();
    hide();
    return true;
}

} // namespace vexor::operations
