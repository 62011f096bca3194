// A shared library that is not a component: it exports a function, but no component entry.
extern "C" __attribute__((visibility("default"))) int NotAComponentAnswer()
{
    return 42;
}
