// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/program_file_load.h"

#include <optional>

#include "catalogue/id_box.h"
#include "catalogue/pic18_family.h"
#include "files/input_file.h"
#include "image/file_messages.h"
#include "image/file_paths.h"
#include "image/program_file_reader.h"
#include "session/buffer_views.h"
#include "session/error_log.h"
#include "session/fuse_panel_view.h"

namespace vexor::session {

namespace {

void HideProgress(WindowModel& w) {
    w.Barra.visible = false;
    w.txtStatus.visible = false;
}

// A PIC18 file's configuration bits the part does not have (a file for another part) are
// left out, said once on the status line. The block-protection bytes are not examined: their
// unused bits are to be kept set.
void MaskPic18Configuration(Context& c) {
    auto& pic18 = c.MemoryImage.Pic18;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(c.window.panelDevice.caption);
    if (part == nullptr || !pic18.ConfigKnown) return;
    constexpr std::size_t FirstProtectionByte = 8; // CONFIG5L
    std::optional<std::uint32_t> first;
    for (std::size_t i = 0; i < FirstProtectionByte; ++i) {
        if (((pic18.ConfigGiven >> i) & 1u) == 0) continue; // not in the file
        const auto outside = static_cast<std::uint8_t>(pic18.Config[i] & ~part->configMask[i]);
        if (outside == 0) continue;
        if (!first) first = image::Pic18Memories::ConfigAddress + static_cast<std::uint32_t>(i);
        pic18.Config[i] = static_cast<std::uint8_t>(pic18.Config[i] & part->configMask[i]);
    }
    if (first)
        c.window.Statusbar.caption = "Configuration bits the " + std::string(part->name) +
                                     " does not have are left out, first at " + catalogue::HexNoLeadingZeros(*first) +
                                     "h";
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
    // A directory, a FIFO, a device or an oversized file is refused before it is read.
    const files::InputFile file = files::ReadInputFile(path, image::LargestProgramFile);
    if (file.status != files::InputStatus::Read) {
        if (file.status == files::InputStatus::Missing) {
            if (c.QuietMode) WriteErrorLog(c, ErrorLine::FileNotFound);
            c.frontend.message("file not found", "Vexor 2", Icon::Exclamation);
        } else {
            // The reason first, so that a quiet run tells it before it ends.
            c.frontend.message(files::InputProblem(path, file), "Vexor 2 error", Icon::Exclamation);
            if (c.QuietMode) WriteErrorLog(c, ErrorLine::FileNotFound);
        }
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
    const image::LoadResult result = image::LoadProgramBytes(c.MemoryImage, device, path, file.contents, options);

    // A file that is refused leaves the image, the lists and the file label as they were.
    if (result.Status == image::LoadStatus::NotIntelHex || result.Status == image::LoadStatus::BadRecord) {
        const bool bad = result.Status == image::LoadStatus::BadRecord;
        c.frontend.message(bad ? image::BadRecordMessage(image::FileNameOf(path), result.Problem)
                               : image::NotIntelHexMessage(),
                           "Vexor 2 error", Icon::Exclamation);
        HideProgress(w);
        if (c.QuietMode) WriteErrorLog(c, bad ? ErrorLine::BadHexRecord : ErrorLine::NotHexFile);
        return false;
    }

    RefreshProgramView(c);
    if (w.MList2.visible) RefreshDataView(c);
    if (!keepImage) ShowBufferSource(c, image::FileNameOf(path));
    if (result.Beyond) {
        // An unattended run does not program a part with what is left of a file for a larger
        // one, unless told to (--yes).
        const bool refuse = c.QuietMode && !c.options.yes;
        c.frontend.message(image::BeyondPartMessage(*result.Beyond, w.panelDevice.caption,
                                                    c.DeviceRecord.CoreType == catalogue::CoreEeprom, refuse),
                           "Vexor 2 Alert", Icon::Exclamation);
        if (refuse) {
            HideProgress(w);
            WriteErrorLog(c, ErrorLine::FileTooLarge);
        }
    } else if (result.IgnoredBinaryBytes > 0) {
        c.frontend.message(image::IgnoredBytesMessage(result.IgnoredBinaryBytes), "Vexor 2 Alert", Icon::Exclamation);
    }
    const bool pic18 = c.DeviceRecord.CoreType == catalogue::CorePic18;
    if (result.ConfigMissing && pic18)
        c.frontend.message("This file has no configuration bits: the part keeps its own configuration",
                           "Configuration missing");
    else if (result.ConfigMissing)
        c.frontend.message(ConfigMissingMessage, "Configuration missing");
    if (pic18) MaskPic18Configuration(c);
    ShowConfigWord(c);
    c.frontend.processEvents();
    HideProgress(w);
    return true;
}

} // namespace vexor::session
