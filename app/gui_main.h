#pragma once
// The entry point of the windowed qvx, in the module qvx loads for a window
// start (kWindowModule), so that the headless commands never load the widget libraries.

extern "C" {

// Checks that a display answers, creates the generator window on the ALSA back
// end, shows it and runs until it is closed; returns the exit status.
int qvx_gui_main(int argc, char** argv);
}
