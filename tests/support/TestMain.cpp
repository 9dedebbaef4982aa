// The main of every test program: the tests run on the simulated session, installed before
// any test touches the platform. A test that needs the live primitives installs them over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/RuntimeFolder.h"
#include "platform/sim/Session.h"

int main(int argc, char** argv) {
    corvane::platform::sim::installSimulatedSession();
    // Without it the toolkit that draws the windows makes a runtime folder in the temporary
    // directory and leaves it there; this one goes with the session's folder at exit.
    corvane::platform::sim::provideRuntimeFolder();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
