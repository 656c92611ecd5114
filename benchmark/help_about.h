#pragma once
// The Help and About windows with their fixed texts.

void show_help();
void show_about();
