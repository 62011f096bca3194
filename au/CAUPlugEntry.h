// The component entry's dispatch: the open of an effect and every other call, with exceptions as statuses.
#pragma once

#include "platform/AudioUnit/ComponentBase.h"

#include <memory>

namespace ZindelExt::AUPlugin
{

// Builds the effect object of a newly opened instance; may throw.
using TCreateEffect = std::unique_ptr<ComponentBase> (*)(ComponentInstance instance);

// What a component's exported CAUPlugEntry does. Every call runs inside an autorelease scope, except the
// ones a host makes on its render thread (render, get and set parameter, scheduled parameters, MIDI
// events), which must not allocate. The open
// selector builds the effect under a process-wide (non-recursive) mutex, runs its PostConstructor and
// stores it as the instance's storage, which owns it until the close selector; every other selector goes
// to the SDK's dispatch. No exception leaves: out of memory gives memFullErr (-108), a thrown int or
// short its value, anything else -1; a failed open leaves no object and the mutex unlocked.
ComponentResult DispatchComponentEntry(ComponentParameters* params, void* storage, TCreateEffect create);

} // namespace ZindelExt::AUPlugin

// The one symbol a component exports, defined by each component over DispatchComponentEntry with its
// own effect.
extern "C" __attribute__((visibility("default"))) ComponentResult CAUPlugEntry(ComponentParameters* params,
                                                                               void* storage);
