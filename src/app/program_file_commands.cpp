// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_file_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/file_command_steps.h"
#include "app/serial_file_lookup.h"
#include "image/file_commands.h"
#include "image/file_messages.h"
#include "image/file_paths.h"
#include "image/hex_file_writer.h"
#include "session/buffer_views.h"
#include "session/data_eeprom_content.h"
#include "session/program_file_load.h"
#include "session/settings_file.h"

namespace vexor::app {

void mnuOpen_Click(session::Context& c) {
    c.window.Statusbar.caption.clear();
    if (!session::DiscardEditsAllowed(c)) return;
    const auto path = ChosenName(c.frontend.openFile(
        {.title = {}, .filter = OpenFilter, .initialFolder = c.settings.LastFolder, .fileName = {}}));
    if (!path) return;
    if (!session::LoadProgramFile(c, *path)) return;
    // A file with data-EEPROM content is written with it, as the command line decides; the
    // reload of a changed file before Write PIC keeps the tick as the user left it.
    c.window.opEEdata.checked = session::HoldsDataEeprom(c);
    c.MemoryImage.ImageFile = *path;
    RememberFolder(c, *path);
    c.MemoryImage.ImageFileTime = image::FileTimeText(*path).value_or("");
    LookUpSerialFile(c);
    session::WriteSettingsModeFromMenu(c);
}

void mnuSave_Click(session::Context& c) {
    c.window.Statusbar.caption.clear();
    const auto chosen = ChosenName(c.frontend.saveFile(
        {.title = {}, .filter = SaveFilter, .initialFolder = c.settings.LastFolder, .fileName = {}}));
    if (!chosen) return;
    const std::string name = image::SaveFileName(*chosen);
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const image::HexRange range{.FirstWord = 0,
                                .Limit = static_cast<std::int32_t>(std::min<std::uint32_t>(
                                    c.DeviceRecord.LastProgramAddress, image::MemoryImage::ProgramSize))};
    const bool ids = image::SaveOffersIdRecords(device, range) &&
                     c.frontend.message(IdQuestion, "Vexor 2", session::Icon::Question, session::Buttons::YesNo) ==
                         session::Answer::Yes;
    const image::SaveResult saved = image::SaveHexFile(c.MemoryImage, device, name, range, ids);
    if (saved.Status != image::SaveStatus::Saved) {
        TellWriteFailure(c, name, saved.Error);
        return;
    }
    c.MemoryImage.ImageFile = name;
    RememberFolder(c, name);
    session::ShowBufferSource(c, image::FileNameOf(name));
    if (saved.TruncatedWords > 0)
        c.window.Statusbar.caption =
            image::TruncatedWordsStatus(saved.TruncatedWords, saved.FirstTruncatedAddress, saved.TruncatedToBytes);
}

} // namespace vexor::app
