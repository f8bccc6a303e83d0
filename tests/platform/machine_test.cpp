#include "platform/machine.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_front_end.h"

namespace quire::platform {
namespace {

// A change of size that arrived while the program drew (taken in by a
// key-waiting test) must end the next idle wait at once: the program takes
// it up between commands, and a wait for a key would keep the old size on
// the screen until the next key.
TEST(Machine, IdleReturnsAtOnceWhileAChangeOfSizeWaits) {
  headless::HeadlessFrontEnd front;
  Machine machine(front, {});
  front.Resize(30);
  machine.Idle();
  ASSERT_TRUE(machine.DisplayResized());
  EXPECT_NO_THROW(machine.Idle()) << "the idle wait asked for a key the script does not have";
  EXPECT_TRUE(machine.DisplayResized());
  machine.TakeUpDisplaySize();
  EXPECT_FALSE(machine.DisplayResized());
  EXPECT_THROW(machine.Idle(), headless::KeysExhausted) << "with nothing waiting, it waits";
}

}  // namespace
}  // namespace quire::platform
