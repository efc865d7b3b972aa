// Prints the table of remote messages for the documentation check, one message
// a line: NAME NUMBER VALUES SCALE FIXED (FIXED 1 when the name chooses wParam).
#include <cstdio>

#include "window/message_table.h"

int main() {
    for (const qvx::window::RemoteMessage& message : qvx::window::RemoteMessages())
        std::printf("%s %d %d %g %d\n", message.name, message.number, message.values, message.scale,
                    message.fixedWParam ? 1 : 0);
}
