// A test program's own answer routine: it records every answer and returns what the test asks.
#pragma once
#include "messagebox/MBX_object.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace mbx_test {

struct Answer {
    int id, action;
    bool operator==(const Answer&) const = default;
};
inline std::vector<Answer> g_answers;
inline int g_result = -1; // -1: the box deletes itself

// A manager made visible with its buffers, over a toolkit engine that never opens a display.
class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_answers.clear();
        g_result = -1;
        engine = ULXEngine::Instance(true);
        mm = PC60::MessageboxManager::Instance(true);
        mm->setup(1.0f, 1.0f);
        mm->set_visible(true);
    }
    void TearDown() override
    {
        mm->release();
        EXPECT_EQ(PC60::MessageboxManager::Instance(false), nullptr);
        engine->release();
    }
    const unsigned char* px(int x, int y) const
    {
        const ulx_pixbuf* p = mm->get_pixbuf();
        return p->pixbuf_data + (size_t(y) * p->x_size + size_t(x)) * 4;
    }
    ULXEngine* engine = nullptr;
    PC60::MessageboxManager* mm = nullptr;
};

} // namespace mbx_test
