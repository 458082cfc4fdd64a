#include <gtest/gtest.h>
#include "PegboardModel.h"
TEST(Pegboard, Builds) {}
