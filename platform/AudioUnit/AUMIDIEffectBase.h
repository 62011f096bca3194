// The base of effects that take MIDI: an effect whose dispatch also delivers MIDI messages.
#pragma once

#include "platform/AudioUnit/AUEffectBase.h"
#include "platform/AudioUnit/AUMIDIBase.h"

class AUMIDIEffectBase : public AUEffectBase, public AUMIDIBase
{
public:
    explicit AUMIDIEffectBase(ComponentInstance instance, bool processesInPlace = false);

protected:
    ComponentResult ComponentDispatch(ComponentSelector what, void* params) override;
};
