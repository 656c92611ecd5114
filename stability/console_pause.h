#pragma once
// The pause at the end of the stability test, done by the program itself:
// a prompt, then one key press read raw from a terminal.

#include <cstdio>

/// Writes the prompt to out and waits for one key on input_fd, read without
/// echo and without waiting for Enter; the terminal's modes are restored
/// afterwards, also when a signal ends the program meanwhile, and for as long
/// as a stop from the keyboard (SIGTSTP) holds it. Continued after any stop,
/// or at once where a stop from the keyboard is dropped, it takes one key
/// again. Returns at once when input_fd is not a terminal or is at its end.
void pause_for_key(int input_fd, std::FILE* out);
