// The installers' answer routine: the dialogue flow from the welcome box through the folder
// choice (plug-ins) and the steps to the final or error box. Linked ahead of the box library.
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_identity.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_directory_selector.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_progress.h"
#include "messagebox/PC60_messagebox_manager.h"

namespace {

namespace tx = orvt::installer::texts;
namespace box = orvt::installer::boxes;

void show_error(int id, const char* caption, const char* message)
{
    (new MBXErrorMessage(id, caption, "%s", message))->draw();
}

void welcome()
{
    (new MBXDialogue(box::kWelcome, tx::welcome_caption(), "%s", tx::welcome_message()))->draw();
}

void browser()
{
    (new MBXLocationSelector())->draw();
}

void install(PC60::MessageboxManager* mm, AD16::InstallerMain* im)
{
    mm->set_busy_cursor(true);
    const int unpacked = im->unpack();
    mm->set_busy_cursor(false);
    if (unpacked == AD16::kCancelled) {
        im->user_cancelled();
        return;
    }
    if (unpacked == AD16::kNoSpace) {
        show_error(box::kNoSpace, tx::kInstallErrorCaption, tx::kNoSpaceError);
        return;
    }
    if (unpacked != AD16::kDone) {
        show_error(box::kUnpackError, tx::kInstallErrorCaption, tx::kUnpackError);
        return;
    }
    mm->set_busy_cursor(true);
    const int copied = im->copy_files();
    mm->set_busy_cursor(false);
    if (copied == AD16::kCancelled) {
        im->user_cancelled();
        return;
    }
    if (copied != AD16::kDone) {
        const orvt::installer::ErrorBox e =
            orvt::installer::copy_error_box(copied, im->copy_outcome(), im->get_install_path());
        show_error(e.id, e.caption, e.message.c_str());
        return;
    }
    mm->set_busy_cursor(true);
    const int removed = im->remove_temp_files();
    mm->set_busy_cursor(false);
    if (removed != AD16::kDone) {
        im->user_cancelled();
        return;
    }
    im->finish();
    MBXProgress* done =
        new MBXProgress(box::kComplete, PC60::kAnswerOk, "Ok", tx::kCompleteCaption, "%s", tx::complete_message());
    done->set_progress(1.0f);
    done->draw();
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
                install(this, im);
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
            install(this, im);
        else if (action == kAnswerCancel)
            browser();
        return -1;
    }
    return -1;
}

} // namespace PC60
