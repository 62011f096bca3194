// The interfaces of a filter's table of built-in presets and of one of its rows.
#pragma once

#include "core/containers/TIConstValueVector.h"

namespace Zindel::Audio::DSP
{

class ILegacyPreset
{
public:
    // 0: the values apply as they stand; 1: a randomised preset. Other kinds mean nothing here.
    virtual int GetKind() const = 0;
    // Null when the row has no name.
    virtual const char* GetName() const = 0;
    // Null when the row has no second text.
    virtual const char* GetText() const = 0;
    // One value per run-time parameter of the filter, in parameter order.
    virtual const Containers::TIConstValueVector<float>& GetValues() const = 0;
    virtual ~ILegacyPreset() = default;
};

class ILegacyPresets
{
public:
    virtual int GetCount() const = 0;
    // The number of rows of kind 0.
    virtual int GetFixedCount() const = 0;
    virtual const ILegacyPreset& GetAt(int index) const = 0;
    virtual ~ILegacyPresets() = default;
};

} // namespace Zindel::Audio::DSP
