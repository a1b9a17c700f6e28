// Protects the installers' revision of the box library: no close cross, the question box with
// caption and message, "Installer" under the title, and links in amber inside messages.
#include "answer_recorder.h"
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"

namespace {

using mbx_test::Answer;
using mbx_test::g_answers;
using mbx_test::ManagerFixture;

class InstallerBoxes : public ManagerFixture {};

TEST_F(InstallerBoxes, NoCloseCrossAndTheQuestionBoxAnswersOkOrCancel)
{
    EXPECT_STREQ(mbx::title_line2(), "Installer");
    EXPECT_STREQ(mbx::window_title(), "Installer"); // a build tag without a format suffix
    auto* info = new MBXInfoMessage(32, "Install cancelled", "%s", "Nothing was installed.");
    EXPECT_EQ(info->close_button(), nullptr);
    info->draw();
    EXPECT_FALSE(mm->mouse_down(12, 12, kMBXLeftButton, 0)); // where the cross would be
    mm->clear();
    auto* q = new MBXDialogue(131, "Install here?", "Target: <a>%s</a>", "/opt/100%/folder");
    EXPECT_EQ(q->close_button(), nullptr);
    mm->draw();
    // The path between the markers is amber.
    int amber = 0;
    const ulx_pixbuf* p = mm->get_pixbuf();
    for (unsigned i = 0; i < p->x_size * p->y_size; ++i) {
        const unsigned char* c = p->pixbuf_data + size_t(i) * 4;
        amber += c[0] > 200 && c[1] > 120 && c[1] < 200 && c[2] < 40;
    }
    EXPECT_GT(amber, 20);
    EXPECT_TRUE(mm->mouse_down(252, 316, kMBXLeftButton, 0));
    EXPECT_TRUE(mm->mouse_up(252, 316, kMBXLeftButton, 0));
    EXPECT_EQ(g_answers, (std::vector<Answer>{{131, -2}}));
    EXPECT_EQ(mm->depth(), 0);
}

} // namespace
