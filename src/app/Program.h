#pragma once
// The torvi program: parses the command line and runs the window, headless or driver loop.
int RunProgram(int argc, char** argv);
