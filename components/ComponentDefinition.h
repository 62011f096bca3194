// What tells one component of the effect from the other: the record each component's own unit defines.
#pragma once

#include "dsp/IFilter.h"

#include <memory>

namespace ZindelExt::AUPlugin
{

// The shared definition (ComponentDefinition.cpp) answers every definition function from this record and
// holds the rest, which both components have in common: the version, notice and web address, the GUI
// object, the plug-in model, the refresh rate and the channel configurations. The filter comes from a
// factory of the component's own unit, so a component links only the filter classes it creates.
struct SComponentVariant
{
    const char* productName;
    const char* viewBundleName;
    const char* viewFactoryClassName;
    std::unique_ptr<Zindel::Audio::DSP::IFilter> (*createFilter)();
};

// Defined by the component's own unit with constant data only (strings and a function), so that it is set
// before any static initialiser of the shared definition reads it.
extern const SComponentVariant g_componentVariant;

} // namespace ZindelExt::AUPlugin
