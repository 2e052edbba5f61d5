#include "buddies.h"

#include <gtest/gtest.h>

TEST(Buddies, Builds) {
    SUCCEED();
}
