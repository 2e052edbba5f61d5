#include "budread.h"

#include <gtest/gtest.h>

TEST(Budread, Builds) {
    SUCCEED();
}
