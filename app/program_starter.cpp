#include "app/program_starter.h"

#include "platform/detached_start.h"

namespace qvx::app {

bool DetachedProgramStarter::startDetached(const std::string& path) {
    if (platform::StartDetached(path)) return true;
    messages_ << "qvx: cannot start " << path << "\n";
    return false;
}

}  // namespace qvx::app
