/*
 * Sets up floating point once, before GoogleTest runs any test.
 */
#include <gtest/gtest.h>

#include "VirguleFlottante.h"

int main(int argc, char** argv) {
    InitialiserModeVirguleFlottante();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
