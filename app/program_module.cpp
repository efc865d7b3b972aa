#include "app/program_module.h"

#include <dlfcn.h>

#include <ostream>

#include "platform/terminal_text.h"

namespace qvx::app {

int RunModule(const ProgramModule& module, const std::filesystem::path& folder, int argc, char** argv,
              std::ostream& errors) {
    // The module carries the program's libraries, bound inside it, so each
    // process-wide state (clock, resources, settings) exists once.
    // It stays loaded until the process ends: its objects outlive the call.
    const std::filesystem::path file = folder / module.file;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        errors << "qvx: cannot load the " << module.what << ": "
               << platform::EscapeControlCharacters(dlerror()) << "\n";
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, module.entry));
    if (!entry) {
        errors << "qvx: the " << module.what
               << " has no entry point: " << platform::EscapeControlCharacters(dlerror()) << "\n";
        return 1;
    }
    return entry(argc, argv);
}

}  // namespace qvx::app
