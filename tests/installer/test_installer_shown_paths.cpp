// Protects how the installer's boxes show a folder path: every byte as it is, drawn by the box
// itself, markup characters as text and bytes the boxes cannot draw written out as \xHH.
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_copy_errors.h"
#include "installer/installer_identity.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_kinds.h"
#include "tests/messagebox/answer_recorder.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV742DA", orvt::installer::Kind::vst3,
                                                                   "console dynamics", "Console Dynamics"};
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace {

using namespace orvt::installer;

class ShownPaths : public mbx_test::ManagerFixture {
protected:
    // The composition after the box on top has drawn itself, then the box taken away.
    std::vector<unsigned char> drawn(MBXObject* box)
    {
        mm->draw();
        const ulx_pixbuf* p = mm->get_pixbuf();
        std::vector<unsigned char> px(p->pixbuf_data, p->pixbuf_data + size_t(p->y_size) * p->bytes_per_line);
        delete box;
        return px;
    }
};

// Each path beside markup that the boxes draw as the text the user must see, in amber (after
// "<a>") and in the message's own colour: a tag directly after a tag is drawn as text, and the
// written-out bytes are plain characters.
struct Case {
    const char* trace;
    const char* path;
    const char* amber, *plain;
} const kCases[] = {
    {"plain", "/home/u/.vst3", "/home/u/.vst3", "/home/u/.vst3"},
    {"an opening tag in a name", "/home/u/<a>amber", "/home/u/<a><a>amber", "/home/u/</a><a>amber"},
    {"a closing tag in a name", "/home/u/x</a>y", "/home/u/x<a></a>y", "/home/u/x</a></a>y"},
    {"bytes that are no UTF-8", "/home/u/\xff\xfe", "/home/u/\\xFF\\xFE", "/home/u/\\xFF\\xFE"},
    {"UTF-8 the font has no glyphs for", "/home/u/caf\xc3\xa9", "/home/u/caf\\xC3\\xA9", "/home/u/caf\\xC3\\xA9"},
    {"a name ending in a line feed", "/home/u/plugins\n", "/home/u/plugins\\x0A", "/home/u/plugins\\x0A"},
    {"a backslash, doubled so that written-out bytes stay unambiguous", "/home/u/a\\xff", "/home/u/a\\\\xff",
     "/home/u/a\\\\xff"},
    {"percent signs", "/home/u/100%s%n", "/home/u/100%s%n", "/home/u/100%s%n"},
};

TEST_F(ShownPaths, TheConfirmationShowsTheChosenFolderAsItIs)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.trace);
        const std::vector<unsigned char> got =
            drawn(new MBXDialogue(boxes::kConfirm, texts::kConfirmCaption, "%s", texts::confirm_message(c.path).c_str()));
        const std::vector<unsigned char> want =
            drawn(new MBXDialogue(boxes::kConfirm, texts::kConfirmCaption, texts::kConfirmFormat, c.amber));
        EXPECT_TRUE(got == want);
    }
}

TEST_F(ShownPaths, ARefusedFolderIsShownAsItIs)
{
    for (const Case& c : kCases) {
        for (const StepOutcome::What why : {StepOutcome::What::folder_moved, StepOutcome::What::folder_unsafe}) {
            SCOPED_TRACE(c.trace);
            StepOutcome outcome;
            outcome.what = why;
            const ErrorBox e = copy_error_box(AD16::kFolderRefused, outcome, c.path);
            const std::vector<unsigned char> got = drawn(new MBXErrorMessage(e.id, e.caption, "%s", e.message.c_str()));
            const char* format =
                why == StepOutcome::What::folder_moved ? texts::kFolderMovedFormat : texts::kFolderUnsafeFormat;
            const std::vector<unsigned char> want = drawn(new MBXErrorMessage(e.id, e.caption, format, c.plain));
            EXPECT_TRUE(got == want);
        }
    }
}

} // namespace
