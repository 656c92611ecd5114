#include "benchmark/layered_window.h"

// set_layered_attributes keeps only the low 8 bits of the alpha it is given,
// as the byte parameter of the desktop call does, so no caller masks it.

namespace {
constexpr float alpha_scale = 255.0f;
}

int set_window_layered(gadget window, int layered, int /*transparent*/)
{
    set_window_layered_style(window, layered != 0);
    return 0;
}

int set_window_key_and_alpha(gadget window, std::uint32_t key, int alpha)
{
    set_layered_attributes(window, key, alpha, layered_colour_key | layered_alpha);
    return 0;
}

int set_window_colour_key(gadget window, std::uint32_t key)
{
    set_layered_attributes(window, key, 0, layered_colour_key);
    return 0;
}

int set_window_alpha(gadget window, float alpha)
{
    set_layered_attributes(window, 0, static_cast<int>(alpha * alpha_scale), layered_alpha);
    return 0;
}
