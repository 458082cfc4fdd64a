#include <gtest/gtest.h>
#include "TileboardForm.h"
TEST(TileboardForm, Builds) {}
