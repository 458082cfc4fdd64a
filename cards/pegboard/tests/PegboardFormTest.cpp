#include <gtest/gtest.h>
#include "PegboardForm.h"
TEST(PegboardForm, Builds) {}
