#pragma once
// A write past `ulimit -f` raises SIGXFSZ, which ends the process without a
// word (libraries size files too: the sound server's client makes a 64 MiB
// pool). Ignored, such a write fails with EFBIG and is reported.

namespace qvx::platform {

// Called first in main(), and again before every file replacement.
void IgnoreFileSizeSignal();

// Gives a program started from ours the default back (an ignored signal is
// inherited across exec). Only async-signal-safe calls: it runs in the child.
void RestoreFileSizeSignal();

}  // namespace qvx::platform
