#include "tests/support/fake_clock.h"

fake_clock::fake_clock()
{
    replace_clock(this);
}

fake_clock::~fake_clock()
{
    replace_clock(nullptr);
}

void fake_clock::delay_ms(int ms)
{
    delays.push_back(ms);
    now += static_cast<std::uint32_t>(ms);
}
