#include "app/gui/application_commands.h"

#include "app/application.h"

namespace vexor::gui {

WindowCommands applicationCommands(app::Application& a) {
    WindowCommands c;
    c.Form_Activate = [&a] { a.Form_Activate(); };
    c.Form_Unload = [&a] { a.Form_Unload(); };
    c.showHelp = [&a] { a.cmdHelp_Click(); };

    c.mnuExit_Click = [&a] { a.mnuExit_Click(); };

    c.mnuProt_Click = [&a] { a.mnuProt_Click(); };
    c.mnuProd_Click = [&a] { a.mnuProd_Click(); };
    c.mnuLpt1_Click = [&a] { a.mnuLpt1_Click(); };
    c.mnuLpt2_Click = [&a] { a.mnuLpt2_Click(); };
    c.mnuLpt_Click = [&a] { a.mnuLpt_Click(); };
    c.mnuchangeadd_Click = [&a] { a.mnuchangeadd_Click(); };

    c.mnuHelp2_Click = [&a] { a.mnuHelp2_Click(); };
    c.mnuAbout_Click = [&a] { a.mnuAbout_Click(); };
    c.mnuCheck_Click = [&a] { a.mnuCheck_Click(); };

    c.cmdCfg_Click = [&a] { a.cmdCfg_Click(); };
    c.cmdHelp_Click = [&a] { a.cmdHelp_Click(); };
    c.cmdFim_Click = [&a] { a.cmdFim_Click(); };

    c.chkICSP_Click = [&a] { a.chkICSP_Click(); };

    c.panelMin_Click = [&a] { a.panelMin_Click(); };
    c.ledMin_Click = [&a] { a.ledMin_Click(); };
    c.panelMax_Click = [&a] { a.panelMax_Click(); };
    c.ledMax_Click = [&a] { a.ledMax_Click(); };
    return c;
}

} // namespace vexor::gui
