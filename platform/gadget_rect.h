#pragma once
// A gadget's place on its parent and its size, as the create calls take
// them: for the layout tables of windows built from fixed positions.

struct gadget_rect {
    int x;
    int y;
    int width;
    int height;
};
