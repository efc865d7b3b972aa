// qvx-make-preset DESCRIPTION OUTPUT: writes the preset file that a readable
// description gives (the build makes the shipped preset files with it).

#include <iostream>

#include "platform/read_file.h"
#include "storage/preset_description.h"
#include "storage/preset_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qvx-make-preset DESCRIPTION OUTPUT.qvx\n";
        return 2;
    }
    try {
        const auto text = qvx::platform::ReadRegularFile(argv[1], 1 << 20);
        if (!text) {
            std::cerr << "qvx-make-preset: no such file: " << argv[1] << "\n";
            return 1;
        }
        qvx::storage::SavePresetFile(argv[2], qvx::storage::ReadPresetDescription(*text));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "qvx-make-preset: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
}
