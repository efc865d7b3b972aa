#include "platform/hot_key.h"

#include "scoped_env.h"

#include <gtest/gtest.h>

using qvx::platform::GlobalHotKeys;
using qvx::platform::HotKeyControl;
using qvx::platform::keySymbolInsert;

TEST(HotKeyNoDisplayTest, RegistrationFailsQuietly) {
    for (const char* display : {static_cast<const char*>(nullptr), "", ":65000", "not a display"}) {
        const ScopedEnv env("DISPLAY", display);
        GlobalHotKeys keys([](int) { ADD_FAILURE() << "a press without a display"; });
        EXPECT_FALSE(keys.registerHotKey(1, HotKeyControl, keySymbolInsert))
            << (display ? display : "(unset)");
        keys.unregisterHotKey(1);
    }
}
