// The installers' answer routine: the dialogue flow from the welcome box through the folder
// choice (plug-ins) and the steps to the final or error box. Linked ahead of the box library.
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_identity.h"
#include "installer/installer_install.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"

namespace {

namespace tx = orvt::installer::texts;
namespace box = orvt::installer::boxes;

void welcome()
{
    (new MBXDialogue(box::kWelcome, tx::welcome_caption(), "%s", tx::welcome_message()))->draw();
}

void browser()
{
    (new MBXLocationSelector())->draw();
}

} // namespace

namespace PC60 {

int MessageboxManager::handler_proc(MBXObject* box, int action)
{
    _objectAction = action;
    AD16::InstallerMain* im = AD16::InstallerMain::Instance(false);
    const int id = box ? box->get_id() : 0;
    if (id == box::kUnpacking || id == box::kCopying || id == box::kRemoving) {
        // The step that owns the box deletes it; a Cancel only raises the flag it watches.
        if (action == kAnswerCancel && im)
            im->cancel();
        return -2;
    }
    if (!im)
        return -1;
    const bool plugin = orvt::installer::is_plugin(orvt::installer::kThisInstaller.kind);
    if (id == box::kWelcome) {
        if (!plugin) {
            im->set_install_path(AD16::kApplicationFolder);
            if (action == kAnswerOk)
                orvt::installer::install(this, im);
            else if (action == kAnswerCancel)
                im->exit_installer();
        } else if (action == kAnswerOk) {
            browser();
        } else {
            im->exit_installer();
        }
        return -1;
    }
    if (plugin && id == MBXLocationSelector::kId) {
        if (action == kAnswerOk) {
            const char* chosen = static_cast<MBXDirectorySelector*>(box)->get_selection();
            im->set_install_path(chosen ? chosen : "/");
            (new MBXDialogue(box::kConfirm, tx::kConfirmCaption, "%s", tx::confirm_message(im->get_install_path()).c_str()))
                ->draw();
        } else if (action == kAnswerCancel) {
            welcome();
        }
        return -1;
    }
    if (plugin && id == box::kConfirm) {
        if (action == kAnswerOk)
            orvt::installer::install(this, im);
        else if (action == kAnswerCancel)
            browser();
        return -1;
    }
    return -1;
}

} // namespace PC60
