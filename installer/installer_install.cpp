// The installation's steps and the box each outcome ends on.
#include "installer/installer_install.h"
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_progress.h"
#include "messagebox/PC60_messagebox_manager.h"

namespace orvt::installer {

namespace tx = texts;
namespace box = boxes;

namespace {

void show_error(int id, const char* caption, const char* message)
{
    (new MBXErrorMessage(id, caption, "%s", message))->draw();
}

// A step under the busy cursor; its result.
int busy(PC60::MessageboxManager* mm, AD16::InstallerMain* im, int (AD16::InstallerMain::*step)())
{
    mm->set_busy_cursor(true);
    const int result = (im->*step)();
    mm->set_busy_cursor(false);
    return result;
}

// The box of a copy that did not end in a whole install.
void show_copy_error(int copied, const AD16::InstallerMain* im)
{
    const ErrorBox e = copy_error_box(copied, im->copy_outcome(), im->get_install_path());
    show_error(e.id, e.caption, e.message.c_str());
}

} // namespace

void install(PC60::MessageboxManager* mm, AD16::InstallerMain* im)
{
    const int unpacked = busy(mm, im, &AD16::InstallerMain::unpack);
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
    const int copied = busy(mm, im, &AD16::InstallerMain::copy_files);
    if (copied == AD16::kCancelled) {
        im->user_cancelled();
        return;
    }
    // A copy that put the files in place goes on, even the application's without its menu entry:
    // its temporary files go as after a whole install, then its box says what is missing. A
    // cancel does reach the removal (Cancel on its box, a signal), but cancel() logs and ignores
    // it once the files are in place, so the removal ends done.
    if (!im->files_in_place()) {
        show_copy_error(copied, im);
        return;
    }
    busy(mm, im, &AD16::InstallerMain::remove_temp_files);
    if (copied != AD16::kDone) {
        show_copy_error(copied, im);
        return;
    }
    im->finish();
    MBXProgress* done =
        new MBXProgress(box::kComplete, PC60::kAnswerOk, "Ok", tx::kCompleteCaption, "%s", tx::complete_message());
    done->set_progress(1.0f);
    done->draw();
}

} // namespace orvt::installer
