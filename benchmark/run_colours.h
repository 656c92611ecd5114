#pragma once
// The colours of a run: the red caption of a used amount button, and the
// backgrounds of the found fields (white at a start, green or red at the end).

struct rgb {
    int r;
    int g;
    int b;
};

constexpr rgb colour_red {255, 0, 0};
constexpr rgb colour_green {0, 255, 0};
constexpr rgb colour_white {255, 255, 255};
