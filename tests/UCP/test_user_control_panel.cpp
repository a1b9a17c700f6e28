// Protects the pop-up panel singleton's life cycle: creation, balanced references, renewal.
#include "UCP/DS49_user_control_panel.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using DS49::UserControlPanel;

TEST(UserControlPanel, LivesWhileReferencedAndIsRenewedAfterTheLastRelease)
{
    EXPECT_EQ(UserControlPanel::Instance(false), nullptr);
    UserControlPanel* panel = UserControlPanel::Instance(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UserControlPanel::Instance(true), panel); // no second panel
    EXPECT_EQ(panel->ref_count(), 1);
    panel->init();
    panel->retain(); // a controller
    panel->retain(); // another
    panel->release();
    EXPECT_EQ(UserControlPanel::Instance(false), panel);
    panel->ucxclose(); // closing a closed panel does nothing
    EXPECT_FALSE(panel->is_open());
    panel->release();
    panel->release(); // the count of creation
    EXPECT_EQ(UserControlPanel::Instance(false), nullptr);
    UserControlPanel* again = UserControlPanel::Instance(true);
    ASSERT_NE(again, nullptr);
    again->release();
}

TEST(UserControlPanel, ConcurrentCreationMakesOnePanel)
{
    std::vector<UserControlPanel*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = UserControlPanel::Instance(true); });
    for (auto& t : threads)
        t.join();
    for (UserControlPanel* p : seen)
        EXPECT_EQ(p, seen[0]);
    seen[0]->release();
    EXPECT_EQ(UserControlPanel::Instance(false), nullptr);
}

} // namespace
