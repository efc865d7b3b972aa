#include "app/gui_module.h"

#include <dlfcn.h>

#include <ostream>

#include "app/gui_main.h"
#include "platform/terminal_text.h"

namespace qvx::app {

int RunGuiModule(const std::filesystem::path& module, int argc, char** argv, std::ostream& errors) {
    // The module carries its own copies of the program's libraries, bound
    // inside it; the executable's copies are not used on this path, so each
    // process-wide state (clock, resources, settings) exists once in use.
    // It stays loaded until the process ends: its objects outlive the call.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        errors << "qvx: cannot load the window module: " << platform::escapeControlCharacters(dlerror())
               << "\n";
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kGuiMainSymbol));
    if (!entry) {
        errors << "qvx: the window module has no entry point: "
               << platform::escapeControlCharacters(dlerror()) << "\n";
        return 1;
    }
    return entry(argc, argv);
}

}  // namespace qvx::app