// The interface of one factory preset.
#pragma once

namespace Zindel::Audio::Plugin
{

// A preset keeps no copy of its data: every call reads its source at that moment.
class IPreset
{
public:
    // Never null: the empty text when the preset has no name.
    virtual const char* GetName() const = 0;
    // Applies the preset to the plug-in it belongs to; the preset itself does not change.
    virtual void Apply() const = 0;
    virtual ~IPreset() = default;
};

} // namespace Zindel::Audio::Plugin
