#pragma once
// The viewer's start-up: its pictures, the toolkit and the main window with
// the header line and the six slot rows, built hidden and then shown.

/// Registers the pictures, starts the toolkit, empties the slots' remembered
/// names and builds and shows the main window.
void start_viewer();

/// The program: the start-up, then the event loop; never returns.
[[noreturn]] void viewer_main();
