// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/no_port_message.h"

#include "session/settings_file.h"

namespace vexor::app {

std::string NoPortMessage(std::uint32_t portBase, const std::string& reason) {
    return "The programmer's parallel port at " + session::LastFourHex(portBase) +
           "h could not be opened: no device operation can reach the programmer.\n\n"
           "Why: " +
           reason +
           ".\n\n"
           "To reach it, load the kernel's parallel-port drivers and join the lp group once:\n"
           "    sudo modprobe parport_pc ppdev\n"
           "    echo ppdev | sudo tee /etc/modules-load.d/vexor.conf\n"
           "    sudo usermod -aG lp \"$USER\"      (then log in again)\n"
           "or choose the port's address in the Config menu.";
}

} // namespace vexor::app
