#pragma once
// The entry point of qvx --render and --play, in the module qvx loads for them
// (kHeadlessModule), so that --help, --version and a mistaken command line load
// nothing of Qt.

extern "C" {

// Reads the command line with the window's settings at hand (each --set is
// checked here), runs the command and returns its exit status.
int qvx_headless_main(int argc, char** argv);
}
