#include "session/program_file_load.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "image/file_messages.h"
#include "image/file_paths.h"
#include "image/program_file_reader.h"
#include "session/buffer_views.h"
#include "session/error_log.h"
#include "session/fuse_panel_view.h"

namespace vexor::session {

namespace {

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

void HideProgress(WindowModel& w) {
    w.Barra.visible = false;
    w.txtStatus.visible = false;
}

} // namespace

bool LoadProgramFile(Context& c, const std::string& path, bool keepImage) {
    auto& w = c.window;
    w.Barra.visible = true;
    w.Barra.percent = 0;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "reading...";

    // The file is read before the image is touched, so that a file that cannot be opened leaves
    // the image as it was.
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        if (c.QuietMode) WriteErrorLog(c, ErrorLine::FileNotFound);
        c.frontend.message("file not found", "Vexor 2", Icon::Exclamation);
        HideProgress(w);
        return false;
    }

    const image::SelectedDevice device{w.panelDevice.caption, c.DeviceRecord};
    image::LoadOptions options;
    options.KeepImage = keepImage;
    options.Progress = [&c](int percent) {
        c.window.Barra.percent = percent;
        c.frontend.processEvents();
    };
    const image::LoadResult result = image::LoadProgramBytes(c.MemoryImage, device, path, *bytes, options);

    RefreshProgramView(c);
    if (w.MList2.visible) RefreshDataView(c);
    if (!keepImage) ShowBufferSource(c, image::FileNameOf(path));
    if (result.Status == image::LoadStatus::NotIntelHex) {
        c.frontend.message(image::NotIntelHexMessage(), "Vexor 2 error", Icon::Exclamation);
        // Nothing was loaded: an unattended run must not go on to program a blank image.
        if (c.QuietMode) {
            HideProgress(w);
            WriteErrorLog(c, ErrorLine::NotHexFile);
        }
    }
    if (result.IgnoredBinaryBytes > 0)
        c.frontend.message(image::IgnoredBytesMessage(result.IgnoredBinaryBytes), "Vexor 2 Alert", Icon::Exclamation);
    if (result.ConfigMissing)
        c.frontend.message("This file don't have configuration bits, please set the fuses", "Configuration missing");
    ShowConfigWord(c);
    c.frontend.processEvents();
    HideProgress(w);
    return true;
}

} // namespace vexor::session
