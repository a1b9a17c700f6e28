#include <gtest/gtest.h>
TEST(StandaloneApp, Placeholder) {}
