#include "platform/file_size_signal.h"

#include <csignal>

namespace qvx::platform {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void RestoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_DFL); }

}  // namespace qvx::platform
